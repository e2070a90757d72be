#pragma once

#include <bitset>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "editor/model/record_filter.h"
#include "editor/model/record_index.h"

namespace editor {

/// An epoch as the user sees it: one slot for each of its rows.
struct Epoch {
    obs::ObsRecord record;
    int num_sats = 0;  ///< the slots that will be written; fewer than there are when the user has lowered it
};

/// Empty when the record can no longer be read.
using Record = std::variant<std::monostate, Epoch, obs::NavRecord, obs::EventRecord>;

/// An edit is refused when the saved file could not be read back with it.
enum class EditResult {
    kDone,
    kBadSatellite,
    kBadValue,
    kBadNumSats,
    kBadTime,
    kBadCount,  ///< more observables than a list holds
    kLayoutInUse,
    kTooFewChannels,
    kIntervalTooLong,
};

/// One open ".obs" file: its index, and the user's edits, which touch the disk only on saving. Records are read on
/// demand, so a file of any length can be opened.
///
/// Several threads may use the const members at once.
class CObsFile {
public:
    /// Takes the percentage done; false asks to stop.
    using Progress = std::function<bool(int)>;

    explicit CObsFile(std::string path) : m_path(std::move(path)) {}

    /// Indexes the file, without validating its header, and forgets all edits. False, with nothing changed, when the
    /// file or its header cannot be read.
    [[nodiscard]] bool Open();
    void CloseFile() { m_file.reset(); }

    const std::string& Path() const { return m_path; }
    const RecordIndex& Index() const { return m_index; }

    /// With the user's edits. Records are read with the header that they were stored with, never with this one.
    const obs::OBSERVATION_HEADER& Header() const { return m_header; }

    /// The edited copy if there is one, else what the file holds.
    Record ReadRecord(RecordNumber record) const;

    bool IsModified() const { return m_modified; }
    void SetModified() { m_modified = true; }

    [[nodiscard]] EditResult EditHeader(const obs::OBSERVATION_HEADER& header);
    /// Moves a short point number into the long field, where it is edited. This does not count as a modification.
    void UseLongPointNumber();

    /// Replaces the epoch that holds `row`.
    [[nodiscard]] EditResult EditEpoch(std::size_t row, const Epoch& epoch);
    void EditRecord(RecordNumber record, const obs::NavRecord& position);
    void EditRecord(RecordNumber record, const obs::EventRecord& event);

    // Deleting modifies the file; undeleting does not.
    bool IsRecordDeleted(RecordNumber record) const { return m_recordDeleted[record]; }
    void SetRecordDeleted(RecordNumber record, bool deleted);
    bool IsSatObsDeleted(std::size_t row) const { return m_satObsDeleted[row]; }
    /// Only the rows whose satellite is shown.
    void SetSatObsDeleted(RowRange rows, bool deleted);
    /// Every epoch that has one of the rows. Undeleting also brings back its deleted satellites.
    void SetEpochsDeleted(RowRange rows, bool deleted);

    // The satellite filter is a display setting: it has no effect on what is written.
    bool IsRowShown(std::size_t row) const { return !m_satHidden[m_index.m_satObsNumbers[row]]; }
    /// Hides the satellites of these rows throughout the file.
    void HideSatellites(RowRange rows);
    void ShowAllSatellites() { m_satHidden.reset(); }

    /// Writes the edited file. With an empty `target`, or the file's own path, it replaces the file, leaves the old
    /// contents under the path with "%" appended and opens the new file; otherwise the object stays on its file and
    /// keeps its edits. After a failure everything on disk and in memory is as it was.
    [[nodiscard]] bool Save(const std::string& target = {});
    bool IsOwnPath(const std::string& path) const;

    /// Passes on the records that `filter` chooses, as edited, without those that were deleted or lie beyond a start
    /// or end that the user has typed. False when a record can no longer be read or `progress` asked to stop.
    ///
    /// A navigation or event record whose time lies outside the file's span, such as the point event before the first
    /// epoch or a position without a time, goes wherever its epoch goes: the one before it, or else the first.
    ///
    /// Decimation spares point events: without one, the epochs behind it would count for the point before.
    [[nodiscard]] bool WriteRecords(obs::RecordSink& out, RecordFilter filter = {},
                                    const Progress& progress = {}) const;

    static void CopySatEntry(std::vector<obs::ObsSlot>& slots, std::size_t from, std::size_t to) {
        slots[to] = slots[from];
    }

private:
    struct Buffers {
        explicit Buffers(const obs::OBSERVATION_HEADER& header) : epoch(header) {}

        obs::ObsRecord epoch;
        obs::NavRecord position;
        obs::EventRecord event;
    };

    bool ReadStored(RecordNumber record, Buffers& buffers) const;
    bool FitsBetweenNeighbours(RowRange rows, double time) const;
    bool AllowsInterval(float interval) const;
    void Store(RecordNumber record, Record copy, double time);
    void FreeCachedRecords() { m_cache.clear(); }

    bool WriteEpoch(obs::RecordSink& out, RowRange rows, Buffers& buffers) const;
    bool WriteOther(obs::RecordSink& out, RecordNumber record, Buffers& buffers) const;
    bool RestorePointNumber(RecordNumber record, obs::EventRecord& event) const;

    std::string m_path;
    mutable std::mutex m_reading;  ///< guards the position of `m_file` and the last time of `m_raw`
    platform::File m_file;
    mutable obs::ObsRawFile m_raw;  ///< with the header as it is stored
    RecordIndex m_index;

    obs::OBSERVATION_HEADER m_header;
    std::map<RecordNumber, Record> m_cache;
    std::vector<bool> m_recordDeleted;
    std::vector<bool> m_satObsDeleted;
    std::bitset<obs::MAX_OBS_SAT + 1> m_satHidden;
    bool m_modified = false;
};

}  // namespace editor
