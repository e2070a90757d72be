// Opening, reading and editing; saving is in obs_file_save.cpp.
#include "editor/model/obs_file.h"

#include <algorithm>

#include "platform/trace.h"

namespace editor {
namespace {

/// The reader's rule for two epochs in a row.
bool too_soon(double earlier, double later, float interval) {
    return earlier != 0 && later < earlier + interval - obs::ObsRawFile::kTimeTolerance;
}

}  // namespace

bool CObsFile::Open() {
    obs::ObsRawFile raw(obs::ObsRawFile::Dialect::kEditor);
    platform::File file = raw.open(m_path.c_str(), /*skip_validation=*/true);
    if (!file) return false;
    std::optional<RecordIndex> index = RecordIndex::build(raw, file.get());
    if (!index) return false;

    CloseFile();
    m_file = std::move(file);
    m_raw = raw;
    m_index = std::move(*index);
    m_header = raw.header;
    FreeCachedRecords();
    m_recordDeleted.assign(m_index.records(), false);
    m_satObsDeleted.assign(m_index.rows(), false);
    m_modified = false;
    return true;
}

bool CObsFile::ReadStored(RecordNumber record, Buffers& buffers) const {
    const std::lock_guard lock(m_reading);
    const std::int64_t offset = m_index.m_recordOffsets[record];
    // A seek is a system call even when it goes nowhere.
    if (!m_file || (platform::tell(m_file.get()) != offset && !platform::seek(m_file.get(), offset))) return false;
    m_raw.reset_last_time();
    return m_raw.read_record(m_file.get(), buffers.epoch, buffers.position, buffers.event) ==
           m_index.m_recordKinds[record];
}

Record CObsFile::ReadRecord(RecordNumber record) const {
    if (const auto copy = m_cache.find(record); copy != m_cache.end()) return copy->second;
    Buffers buffers(m_raw.header);
    if (!ReadStored(record, buffers)) return {};
    if (m_index.m_recordKinds[record] == obs::RecordKind::kNavigation) return buffers.position;
    if (m_index.m_recordKinds[record] == obs::RecordKind::kEvent) return buffers.event;

    // Another program may have written over the file.
    const auto [first, end] = std::equal_range(m_index.m_satObsRecords.begin(), m_index.m_satObsRecords.end(), record);
    if (buffers.epoch.num_sats() != end - first) return {};
    return Epoch{buffers.epoch, buffers.epoch.num_sats()};
}

EditResult CObsFile::EditHeader(const obs::OBSERVATION_HEADER& header) {
    if (std::max({header.num_code, header.num_carrier, header.num_doppler}) > obs::kMaxObservables) {
        return EditResult::kBadCount;
    }
    if (m_index.m_numEpochs > 0 && obs::SlotLayout(header) != obs::SlotLayout(m_raw.header)) {
        return EditResult::kLayoutInUse;
    }
    if (obs::ObsRecord(header).capacity < m_index.m_largestEpoch) return EditResult::kTooFewChannels;
    if (header.interval != m_header.interval && !AllowsInterval(header.interval)) return EditResult::kIntervalTooLong;
    m_header = header;
    m_modified = true;
    return EditResult::kDone;
}

bool CObsFile::AllowsInterval(float interval) const {
    double previous = 0;
    for (std::size_t record = 0; record < m_index.records(); ++record) {
        if (m_index.m_recordKinds[record] != obs::RecordKind::kEpoch) continue;
        if (too_soon(previous, m_index.m_recordTimes[record], interval)) return false;
        previous = m_index.m_recordTimes[record];
    }
    return true;
}

void CObsFile::UseLongPointNumber() {
    if (m_header.point_number.empty()) return;
    std::ranges::copy(m_header.point_number.bytes, m_header.long_point_number.bytes.begin());
    m_header.point_number = "";
}

EditResult CObsFile::EditEpoch(std::size_t row, const Epoch& epoch) {
    const RowRange rows = m_index.epoch_rows(row);
    const RecordNumber record = m_index.m_satObsRecords[row];
    const std::vector<obs::ObsSlot>& slots = epoch.record.slots;
    if (slots.size() != rows.end - rows.first || epoch.num_sats < 1 || epoch.num_sats > epoch.record.num_sats()) {
        return EditResult::kBadNumSats;
    }
    for (const obs::ObsSlot& slot : slots) {
        if (!obs::is_satellite(slot.satellite)) {
            platform::trace("ERROR: sat number out of range\n");
            return EditResult::kBadSatellite;
        }
        if (!epoch.record.layout.accepts(slot)) return EditResult::kBadValue;
    }
    const double time = epoch.record.time;
    if (time != m_index.m_recordTimes[record] && !FitsBetweenNeighbours(rows, time)) return EditResult::kBadTime;

    for (std::size_t i = 0; i < slots.size(); ++i) m_index.m_satObsNumbers[rows.first + i] = slots[i].satellite;
    Store(record, epoch, time);
    return EditResult::kDone;
}

bool CObsFile::FitsBetweenNeighbours(RowRange rows, double time) const {
    const auto time_at = [this](std::size_t row) { return m_index.m_recordTimes[m_index.m_satObsRecords[row]]; };
    constexpr double kTolerance = obs::ObsRawFile::kTimeTolerance;
    if (!std::isfinite(time) || time < m_header.start - kTolerance || time > m_header.end + kTolerance) return false;
    if (rows.first > 0 && too_soon(time_at(rows.first - 1), time, m_header.interval)) return false;
    return rows.end == m_index.rows() || !too_soon(time, time_at(rows.end), m_header.interval);
}

void CObsFile::EditRecord(RecordNumber record, const obs::NavRecord& position) {
    Store(record, position, position.ref_time);
}

void CObsFile::EditRecord(RecordNumber record, const obs::EventRecord& event) {
    Store(record, event, event.ref_time);
}

void CObsFile::Store(RecordNumber record, Record copy, double time) {
    m_cache[record] = std::move(copy);
    m_index.m_recordTimes[record] = time;
    m_modified = true;
}

void CObsFile::SetRecordDeleted(RecordNumber record, bool deleted) {
    m_recordDeleted[record] = deleted;
    m_modified = m_modified || deleted;
}

void CObsFile::SetSatObsDeleted(RowRange rows, bool deleted) {
    for (std::size_t row = rows.first; row < rows.end; ++row) {
        if (IsRowShown(row)) m_satObsDeleted[row] = deleted;
    }
    m_modified = m_modified || deleted;
}

void CObsFile::SetEpochsDeleted(RowRange rows, bool deleted) {
    if (rows.first >= rows.end) return;
    const std::size_t end = m_index.epoch_rows(rows.end - 1).end;
    for (std::size_t row = m_index.epoch_rows(rows.first).first; row < end; ++row) {
        SetRecordDeleted(m_index.m_satObsRecords[row], deleted);
        if (!deleted) m_satObsDeleted[row] = false;
    }
}

void CObsFile::HideSatellites(RowRange rows) {
    for (std::size_t row = rows.first; row < rows.end; ++row) m_satHidden[m_index.m_satObsNumbers[row]] = true;
}

}  // namespace editor
