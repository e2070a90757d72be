/*
 * Writes an opened observation file back to disk with the user's edits laid over the stored
 * records. Save streams into a temporary file and swaps it for the target only after the records,
 * the final header and the flush have all succeeded. WriteRecords walks the index in file order,
 * drops what is deleted or filtered out, and gives epochs to WriteEpoch and the rest to
 * WriteOther; both read the stored record again and prefer the copy in m_cache. The sink keeps its
 * own write errors, so whoever supplies it must ask it at the end.
 */
#include <algorithm>
#include <bitset>

#include "editor/model/obs_file.h"
#include "obs/field_codec.h"
#include "platform/pending_file.h"

namespace editor {
namespace {

constexpr const char* kTemporarySuffix = "_";
constexpr const char* kBackupSuffix = "%";

/// Writes every record as it comes. Unlike obs::ObsWriter it judges nothing: what a file holds is the user's affair.
class VerbatimWriter final : public obs::RecordSink {
public:
    VerbatimWriter(std::FILE* file, const obs::OBSERVATION_HEADER& header)
        : file_(file), header_(header), ok_(header.write(file)) {
        // The header just written still carries the old counts. They start from zero here, and
        // finish() writes the new ones over the first header.
        header_.tracks = {};
    }

    void write(const obs::ObsRecord& epoch) override {
        // The first failure latches: nothing is written after it, and finish() reports it.
        ok_ = ok_ && epoch.write(file_);
        std::bitset<obs::MAX_OBS_SAT> counted;
        for (const obs::ObsSlot& slot : epoch.slots) {
            const std::size_t index = slot.satellite - 1U;
            // A satellite listed twice in an epoch counts once, and a count stops at 65535 instead
            // of wrapping to 0. Satellite 5 is counted in tracks[4].
            if (!counted[index] && header_.tracks[index] < UINT16_MAX) ++header_.tracks[index];
            counted[index] = true;
        }
        // Trimming is more tolerant than the reader, which must not reject what was kept.
        if (epoch.time < header_.start - obs::ObsRawFile::kTimeTolerance) header_.start = epoch.time;
        if (epoch.time > header_.end + obs::ObsRawFile::kTimeTolerance) header_.end = epoch.time;
    }
    void write(const obs::NavRecord& position) override { ok_ = ok_ && position.write(file_); }
    void write(const obs::EventRecord& event) override { ok_ = ok_ && event.write(file_); }

    /// Writes the header again, with its tracks recounted. False when this or any earlier write failed.
    bool finish() { return ok_ && platform::seek(file_, 0) && header_.write(file_); }

    const obs::OBSERVATION_HEADER& header() const { return header_; }

private:
    std::FILE* file_;
    obs::OBSERVATION_HEADER header_;
    bool ok_;
};

/// A value that is not a number equals nothing, not even itself.
bool was_changed(double stored, double now) {
    // With NaN on both sides the inequality alone would report a change. A stored NaN replaced by
    // 100 does count as one.
    return stored != now && !std::isnan(now);
}

}  // namespace

bool CObsFile::IsOwnPath(const std::string& path) const {
    return path == m_path || platform::same_file(path, m_path);
}

bool CObsFile::Save(const std::string& target) {
    // An empty target means the file itself, and so does another spelling of its path.
    const bool in_place = target.empty() || IsOwnPath(target);
    const std::string& path = in_place ? m_path : target;
    auto output = platform::PendingFile::create(path + kTemporarySuffix, platform::PendingFile::Leftover::kKeep);
    if (!output) return false;

    VerbatimWriter writer(output->stream(), m_header);
    // The order matters: finish() needs the tracks and the span gathered from the records, and the
    // flush must cover the header that finish() rewrites.
    if (!WriteRecords(writer) || !writer.finish() || !output->flush_to_disk()) return false;
    if (in_place ? !output->supersede(path, path + kBackupSuffix) : output->publish(path).empty()) return false;

    m_header.tracks = writer.header().tracks;
    m_modified = false;
    // Should the new file not open, the old one and the edits, which are still at hand, amount to the same.
    if (in_place) static_cast<void>(Open());
    return true;
}

// The filter is a copy, so the limits added here narrow the caller's without changing them. False
// means that a record could not be read or that `progress` asked to stop; the caller has to tell
// these apart.
bool CObsFile::WriteRecords(obs::RecordSink& out, RecordFilter filter, const Progress& progress) const {
    const obs::OBSERVATION_HEADER& stored = m_raw.header;
    // Only a limit that the user has edited trims. Records that lie outside an untouched header
    // span are kept.
    if (was_changed(stored.start, m_header.start)) filter.trim_start(m_header.start);
    if (was_changed(stored.end, m_header.end)) filter.trim_end(m_header.end);

    Buffers buffers(stored);
    RowRange rows;
    const bool has_epochs = m_index.rows() > 0;
    // Records ahead of the first epoch are judged by that epoch's time.
    double epoch_time = has_epochs ? m_index.m_recordTimes[m_index.m_satObsRecords.front()] : 0;
    const std::size_t count = m_index.records();
    constexpr std::size_t kRecordsPerReport = 256;

    for (RecordNumber record = 0; record < count; ++record) {
        // 100ULL widens the product, which would overflow 32 bits from about 43 million records
        // on. Record 512 of 1000 reports 51.
        if (progress && record % kRecordsPerReport == 0 && !progress(static_cast<int>(100ULL * record / count))) {
            return false;
        }
        const double time = m_index.m_recordTimes[record];
        const bool is_epoch = m_index.m_recordKinds[record] == obs::RecordKind::kEpoch;
        if (is_epoch) {
            // The next epoch starts where the last one ended, so this must run for dropped epochs
            // too, ahead of every `continue`.
            rows = m_index.epoch_rows(rows.end);
            epoch_time = time;
        }
        // A navigation or event record timed outside the stored span follows the epoch before it:
        // with a span of 1000 to 2000, an event at 0 behind the epoch at 1500 is judged as 1500.
        // The negated form sends NaN the same way.
        const bool goes_with_epoch = is_epoch || (has_epochs && !(time >= stored.start && time <= stored.end));
        const double judged_time = goes_with_epoch ? epoch_time : time;
        if (m_recordDeleted[record] || !filter.is_in_span(judged_time, goes_with_epoch)) continue;
        // With a step of 30 from 0, a time of 60.005 stays and 61 goes. Point events stay even off
        // the grid.
        if (!filter.is_on_grid(judged_time) && !m_index.is_point_event(record)) continue;
        if (is_epoch ? !WriteEpoch(out, rows, buffers) : !WriteOther(out, record, buffers)) return false;
    }
    return true;
}

bool CObsFile::WriteEpoch(obs::RecordSink& out, RowRange rows, Buffers& buffers) const {
    const RecordNumber record = m_index.m_satObsRecords[rows.first];
    const std::size_t shown = rows.end - rows.first;
    obs::ObsRecord& epoch = buffers.epoch;

    // Satellites beyond the header's capacity have no rows, but they are data, and kept unless they are damaged.
    epoch.capacity = obs::MAX_OBS_SAT;
    if (!ReadStored(record, buffers)) {
        epoch.capacity = static_cast<int>(shown);
        if (!ReadStored(record, buffers)) return false;
    }
    // Slots and rows are matched by position below, so there must be a slot for each row.
    if (epoch.slots.size() < shown) return false;

    if (const auto cached = m_cache.find(record); cached != m_cache.end()) {
        const Epoch& copy = std::get<Epoch>(cached->second);
        epoch.time = copy.record.time;
        epoch.site = copy.record.site;
        std::ranges::copy(copy.record.slots, epoch.slots.begin());
        // A lowered satellite count cuts the surplus satellites too: 12 cached slots with num_sats
        // 8 leave 8 in all.
        if (copy.num_sats < copy.record.num_sats()) epoch.slots.resize(copy.num_sats);
    }

    std::size_t kept = 0;
    bool any_row_kept = false;
    for (std::size_t slot = 0; slot < epoch.slots.size(); ++slot) {
        if (slot < shown && m_satObsDeleted[rows.first + slot]) continue;
        // Closes the gaps in place. `kept` never passes `slot`, so no slot is overwritten before
        // it is read: with slot 1 of 4 deleted, 2 moves to 1 and 3 to 2.
        if (kept != slot) CopySatEntry(epoch.slots, slot, kept);
        ++kept;
        any_row_kept = any_row_kept || slot < shown;
    }
    epoch.slots.resize(kept);
    // Surplus satellites alone do not keep an epoch: once its rows are all deleted, it goes as a
    // whole.
    if (any_row_kept) out.write(epoch);
    return true;
}

bool CObsFile::WriteOther(obs::RecordSink& out, RecordNumber record, Buffers& buffers) const {
    if (!ReadStored(record, buffers)) return false;
    const auto cached = m_cache.find(record);
    const bool edited = cached != m_cache.end();
    if (m_index.m_recordKinds[record] == obs::RecordKind::kNavigation) {
        out.write(edited ? std::get<obs::NavRecord>(cached->second) : buffers.position);
        return true;
    }
    obs::EventRecord event = edited ? std::get<obs::EventRecord>(cached->second) : buffers.event;
    // The comparison is with the number as the reader gave it. A number that the user changed
    // differs and is written as edited.
    const bool same_point = event.is_point() && event.point_number == buffers.event.point_number;
    if (same_point && !RestorePointNumber(record, event)) return false;
    out.write(event);
    return true;
}

/// The reader pads point numbers and turns the old kind of point event into the new. Neither is the user's doing, so
/// neither is written back.
bool CObsFile::RestorePointNumber(RecordNumber record, obs::EventRecord& event) const {
    std::array<std::uint8_t, obs::EventRecord::kHeadSize + sizeof event.init_type + sizeof event.point_number> bytes{};
    // Seek and read share the one position of m_file, so no other reader may come between them.
    const std::lock_guard lock(m_reading);
    if (!platform::seek(m_file.get(), m_index.m_recordOffsets[record]) ||
        std::fread(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) {
        return false;
    }
    std::uint32_t tag_and_length = 0;
    std::uint16_t type = 0;
    obs::EventRecord stored;
    // Fields are decoded in file order. The time and the init type go to a throwaway record, so
    // that edits to them in `event` survive.
    obs::FieldReader{bytes}(tag_and_length, type, stored.ref_time, stored.init_type, event.point_number);
    event.event_type = static_cast<obs::EventType>(type);
    return true;
}

}  // namespace editor
