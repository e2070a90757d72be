#pragma once

#include <array>
#include <cstdio>

#include "obs/records.h"
#include "platform/file.h"

namespace obs {

enum class RecordKind : std::uint8_t {
    kNone = 0,  ///< the end of the file, or a record that is not valid
    kEpoch = 1,
    kNavigation = 2,
    kEvent = 3,
};

/// What is needed to read one ".obs" file: its header and the time of the last epoch. The caller holds the stream.
class ObsRawFile {
public:
    enum class Dialect {
        kLibrary,
        /// Keeps the first satellites of an epoch that exceeds the capacity, pads point numbers to 16 characters
        /// and rejects events of unknown kinds.
        kEditor,
    };

    /// Position of each type code 0 to 10 in one of the header's lists.
    using IndexMap = std::array<std::uint8_t, 11>;
    static constexpr std::uint8_t kAbsent = 255;
    /// By how much an epoch may miss the header's span and interval, in seconds.
    static constexpr double kTimeTolerance = 0.2;

    explicit ObsRawFile(Dialect dialect = Dialect::kLibrary) : dialect_(dialect) {}

    /// Reads the header and gives the stream, at the first record; null when the file or its header is refused.
    platform::File open(const char* bin_name, bool skip_validation = false);

    /// Creates or truncates a file and writes `header` to it; null on failure.
    platform::File create(const char* bin_name) const;

    static void close_read(platform::File file_ptr);
    /// False when any of the data did not reach the file.
    [[nodiscard]] static bool close_write(platform::File file_ptr);

    /// Reads the next record into the object of its kind. `record` must have been made from this file's header.
    /// After kNone the stream stands wherever the reader stopped, and the objects may be half filled.
    RecordKind read_record(std::FILE* file_ptr, ObsRecord& record, NavRecord& position, EventRecord& event);

    /// After a read at offset `damaged` failed: moves the stream to the next intact record, at whatever byte it
    /// starts. False, with the stream at its end, when there is none.
    bool find_next_record(std::FILE* file_ptr, std::int64_t damaged);

    /// Makes the next read independent of the epoch before it.
    void reset_last_time() { last_time = 0; }

    /// Satellites that the last epoch read held beyond the capacity; only the editor's dialect accepts any.
    int surplus_satellites() const { return surplus_; }

    OBSERVATION_HEADER header;
    IndexMap code_index{};
    IndexMap carrier_index{};
    IndexMap doppler_index{};
    double last_time = 0;  ///< of the last accepted epoch; 0 before the first

private:
    bool read_epoch(std::FILE* file, int length, ObsRecord& record);
    bool read_event(std::FILE* file, int length, EventRecord& event) const;
    bool accepts_time(double time) const;
    bool is_intact_record(std::FILE* file) const;

    Dialect dialect_;
    int surplus_ = 0;
};

}  // namespace obs
