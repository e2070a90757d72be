#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "obs/raw_file.h"

namespace editor {

inline constexpr int kEventKinds = obs::EVENT_NEW_POINT + 1;

/// Counts the readable records of a file from 0, in file order.
using RecordNumber = std::uint32_t;

/// A stretch that could not be read, or an epoch that holds more satellites than the header makes room for.
struct ReadFailure {
    RecordNumber record = 0;    ///< the number of readable records before it
    std::int64_t position = 0;  ///< byte at which it starts

    bool operator==(const ReadFailure&) const = default;
};

/// The satellite observations `first` up to, but not including, `end`.
struct RowRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

/// Where everything is in a ".obs" file. A "row" is one satellite observation: the satellites of an epoch take
/// consecutive rows in slot order.
struct RecordIndex {
    /// Reads the file once, from its first record on. Nothing when the medium fails.
    static std::optional<RecordIndex> build(obs::ObsRawFile raw, std::FILE* file);

    std::size_t records() const { return m_recordOffsets.size(); }
    std::size_t rows() const { return m_satObsRecords.size(); }
    std::size_t events() const { return records() - m_numEpochs - m_navRecords.size(); }

    /// The rows of the epoch that holds `row`.
    RowRange epoch_rows(std::size_t row) const;

    bool is_point_event(RecordNumber record) const;

    /// Memory in use.
    std::size_t bytes() const;

    // For each record.
    std::vector<std::int64_t> m_recordOffsets;
    std::vector<obs::RecordKind> m_recordKinds;
    std::vector<double> m_recordTimes;  ///< seconds of week; follows the user's edits

    // For each row.
    std::vector<RecordNumber> m_satObsRecords;
    std::vector<std::uint8_t> m_satObsNumbers;  ///< the satellite; follows the user's edits

    std::vector<RecordNumber> m_navRecords;
    std::array<std::vector<RecordNumber>, kEventKinds> m_eventRecords;
    std::vector<ReadFailure> m_errors;
    std::size_t m_numEpochs = 0;
    int m_largestEpoch = 0;  ///< rows
};

}  // namespace editor
