#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/formats/saab/packets.h"

/// The observation record of a raw recording.
namespace decoder::saab {

/// One satellite. Each pair is L1, L2; what the block does not hold is zero.
struct RawSatellite {
    int prn = 0;
    bool has_l1 = false;
    bool has_l2 = false;
    double pseudorange_m = 0;
    double l2_minus_l1_m = 0;
    double doppler_hz = 0;
    std::array<double, 2> level{};
    std::array<double, 2> phase_cycles{};  ///< as the receiver counts: falling while the range grows
    std::array<bool, 2> slipped{};
    std::optional<std::array<std::uint8_t, 2>> lock_counters;
};

struct RawEpoch {
    double seconds_of_week = 0;
    std::vector<RawSatellite> satellites;  ///< GPS satellites only
};

/// Nothing for a record whose satellite blocks do not add up to its length, whose time lies outside the week or
/// that names an impossible satellite.
std::optional<RawEpoch> parse_raw_epoch(const PagedRecord& record);

}  // namespace decoder::saab
