#pragma once

#include <optional>
#include <vector>

#include "io/bytes.h"
#include "obs/records.h"

/// Record type 17: one whole epoch, with ready pseudoranges and phases.
namespace decoder::trimble {

/// The values of one satellite, with the receiver's signs.
struct Satellite17 {
    int prn = 0;
    std::uint8_t marks = 0;
    std::optional<std::uint8_t> kinds;  ///< which codes were tracked, when the receiver says
    double l1_level = 0;
    double l1_code_m = 0;
    double l1_cycles = 0;
    double l1_doppler_hz = 0;
    double l2_level = 0;
    double l2_cycles = 0;  ///< half cycles when there is no L2 code
    double l2_minus_l1_code_m = 0;

    bool has_l2() const;
};

struct Epoch17 {
    double time = 0;  ///< seconds of week
    std::vector<Satellite17> satellites;
};

/// The bytes of the body that the epoch's satellites fill; nothing when they do not fit.
std::optional<std::size_t> epoch17_size(io::Bytes body);

/// Nothing for a damaged record: one that is short, or whose time or one of whose satellite numbers cannot be.
std::optional<Epoch17> parse_epoch17(io::Bytes body);

/// Appends the satellites whose values are plausible, and notes in the header which signals they were tracked on.
void add_satellites(const Epoch17& epoch, obs::ObsRecord& record, obs::OBSERVATION_HEADER& header);

}  // namespace decoder::trimble
