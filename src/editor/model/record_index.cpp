/*
 * Reads an observation file once from front to back and notes where each readable record starts,
 * its kind and its time, with one row for each satellite of an epoch. The record number that
 * add_record returns is what the rows and the navigation and event lists store. Numbers are handed
 * out in file order, so those lists are ascending, which epoch_rows and is_point_event depend on.
 */
#include "editor/model/record_index.h"

#include <algorithm>

#include "platform/trace.h"

namespace editor {
namespace {

// Counts capacity, not size, so memory reserved ahead is included.
template <class... Vectors>
std::size_t capacity_bytes(const Vectors&... vectors) {
    return ((vectors.capacity() * sizeof(typename Vectors::value_type)) + ...);
}

// The three vectors grow together, so one record number indexes them all; the first record gets 0.
RecordNumber add_record(RecordIndex& index, std::int64_t offset, obs::RecordKind kind, double time) {
    index.m_recordOffsets.push_back(offset);
    index.m_recordKinds.push_back(kind);
    index.m_recordTimes.push_back(time);
    return static_cast<RecordNumber>(index.records() - 1);
}

/// Makes room for a file of epochs like this one. Growing step by step would take a third of the time of opening.
void reserve_like(RecordIndex& index, const obs::ObsRecord& epoch, std::int64_t file_size) {
    // The reservation is worked out for at most 268435456 bytes of file. A larger file still fits,
    // as the vectors go on growing.
    constexpr std::int64_t kMostBytes = std::int64_t{1} << 28;
    const std::int64_t size = std::min(file_size, kMostBytes);
    const std::int64_t rows = size / epoch.layout.size();
    // Twice the number of epochs that would fit, which leaves room for one other record beside
    // each epoch.
    const std::int64_t records = 2 * size / (obs::ObsRecord::kHeadSize + epoch.num_sats() * epoch.layout.size());
    index.m_satObsRecords.reserve(rows);
    index.m_satObsNumbers.reserve(rows);
    index.m_recordOffsets.reserve(records);
    index.m_recordKinds.reserve(records);
    index.m_recordTimes.reserve(records);
}

void add_epoch(RecordIndex& index, std::int64_t offset, const obs::ObsRecord& epoch) {
    const RecordNumber record = add_record(index, offset, obs::RecordKind::kEpoch, epoch.time);
    for (const obs::ObsSlot& slot : epoch.slots) {
        index.m_satObsRecords.push_back(record);
        index.m_satObsNumbers.push_back(slot.satellite);
    }
    ++index.m_numEpochs;
    index.m_largestEpoch = std::max(index.m_largestEpoch, epoch.num_sats());
}

void add_error(RecordIndex& index, std::int64_t offset) {
    const auto record = static_cast<RecordNumber>(index.records());
    platform::trace("Error at pos %u (at filepos: %lld)\n", record, static_cast<long long>(offset));
    index.m_errors.push_back({record, offset});
}

}  // namespace

std::optional<RecordIndex> RecordIndex::build(obs::ObsRawFile raw, std::FILE* file) {
    RecordIndex index;
    obs::ObsRecord epoch(raw.header);
    obs::NavRecord position;
    obs::EventRecord event;
    if (!platform::seek(file, obs::kHeaderSize)) return std::nullopt;

    for (bool more = true; more;) {
        const std::int64_t offset = platform::tell(file);
        const obs::RecordKind kind = raw.read_record(file, epoch, position, event);
        switch (kind) {
            case obs::RecordKind::kEpoch:
                if (index.m_numEpochs == 0) reserve_like(index, epoch, platform::file_size(file));
                // Must come before add_epoch: add_error takes the number of the next record, which
                // is then this epoch's own.
                if (raw.surplus_satellites() > 0) add_error(index, offset);
                add_epoch(index, offset, epoch);
                break;
            case obs::RecordKind::kNavigation:
                index.m_navRecords.push_back(add_record(index, offset, kind, position.ref_time));
                break;
            case obs::RecordKind::kEvent:
                index.m_eventRecords[event.event_type].push_back(add_record(index, offset, kind, event.ref_time));
                break;
            case obs::RecordKind::kNone: {
                // A last record that was cut short with its file is no error.
                const bool ran_out = std::feof(file) != 0;
                // The end-of-file flag is read before the search, because a seek clears it. When
                // the search finds a record, the damaged stretch is noted and reading goes on
                // there.
                more = raw.find_next_record(file, offset);
                if (more || !ran_out) add_error(index, offset);
            }
        }
    }
    // A read error of the medium also ends the loop, and must not pass for a shorter file.
    if (std::ferror(file) != 0) return std::nullopt;
    return index;
}

// `row` must be below rows(). With m_satObsRecords {0, 0, 2, 2, 2}, row 3 gives {2, 5}.
RowRange RecordIndex::epoch_rows(std::size_t row) const {
    RowRange range{row, row + 1};
    while (range.first > 0 && m_satObsRecords[range.first - 1] == m_satObsRecords[row]) --range.first;
    while (range.end < rows() && m_satObsRecords[range.end] == m_satObsRecords[row]) ++range.end;
    return range;
}

bool RecordIndex::is_point_event(RecordNumber record) const {
    // The reader gives the old kind as the new.
    return std::ranges::binary_search(m_eventRecords[obs::EVENT_NEW_POINT], record);
}

std::size_t RecordIndex::bytes() const {
    std::size_t sum = capacity_bytes(m_recordOffsets, m_recordKinds, m_recordTimes, m_satObsRecords, m_satObsNumbers,
                                     m_navRecords, m_errors);
    for (const auto& events : m_eventRecords) sum += capacity_bytes(events);
    return sum;
}

}  // namespace editor
