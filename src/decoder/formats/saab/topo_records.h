#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/gps/almanac.h"
#include "decoder/gps/ephemeris.h"

/// The records in the files of a topographic directory: STX, length, type, content. They carry no checksum.
///
/// Each reader takes the bytes from a record's start on, and gives nothing when the file ends too soon or the values
/// cannot be true.
namespace decoder::saab {

enum class RecordType : std::uint8_t {
    kCount = 0,
    kPosition = 11,
    kGpsUtc = 15,
    kObservations = 17,
    kAlmanac = 18,
    kEphemeris = 21,
};

/// No reader looks further than this.
inline constexpr std::size_t kLongestRecord = 341;

/// Times and file names may run on a little beyond the end of their week, but not as far as this.
inline constexpr int kSecondsLimit = 700000;

struct RecordFrame {
    RecordType type;
    std::size_t size;  ///< the next record is searched from here; at least 1
};

/// Nothing when no record of a known type starts here.
std::optional<RecordFrame> frame_at(io::Bytes bytes);

struct TopoSatellite {
    int prn = 0;
    bool l1_is_p_code = false;
    bool l2_is_p_code = false;
    bool l2_is_cross_correlated = false;
    bool has_l2 = false;
    bool has_l2_code = false;
    std::array<bool, 2> slipped{};  ///< L1, L2
    double pseudorange_m = 0;
    double l1_phase_cycles = 0;  ///< as the receiver counts: falling while the range grows

    // The L2 phase is given by how far it falls short of the scaled L1 phase: whole cycles, which hold until the
    // receiver sends others, and the rest.
    std::optional<std::int32_t> l2_offset_cycles;
    double l2_term_cycles = 0;
    double l2_minus_l1_m = 0;
};

/// All of an epoch, or as much of it as fits one record.
struct TopoObservations {
    double seconds_of_week = 0;
    std::vector<TopoSatellite> satellites;
};

std::optional<int> saab_read_count_record(io::Bytes record);
std::optional<obs::Xyz> saab_read_position(io::Bytes record);
/// GPS time minus UTC in seconds.
std::optional<std::uint8_t> saab_read_utc(io::Bytes record);
std::optional<TopoObservations> saab_read_observations(io::Bytes record);
/// Also nothing for an empty record.
std::optional<AlmanacEntry> saab_read_almanac(io::Bytes record);
/// The week is given as stored.
std::optional<BroadcastEphemeris> saab_read_ephemeris(io::Bytes record);

}  // namespace decoder::saab
