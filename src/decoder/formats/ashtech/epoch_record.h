#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder/formats/ashtech/receiver.h"
#include "decoder/toolkit/input.h"
#include "obs/fixed_text.h"
#include "obs/geodesy.h"

namespace decoder::ashtech {

/// No observation mode uses more blocks of a satellite.
inline constexpr int kMaxBlocks = 3;

/// The measurements of one signal.
struct Block {
    double raw_range_s = 0;  ///< 0 while the code is not tracked
    float smoothing_m = 0;
    std::uint8_t warning = 0;
    std::uint8_t quality = 0;
    std::uint8_t signal_level = 0;
    std::int32_t doppler = 0;  ///< 0.0001 Hz
    double phase_cycles = 0;
};

struct Satellite {
    int number = 0;  ///< as in a ".obs" file
    std::array<Block, kMaxBlocks> blocks;
};

/// One record of a B file.
struct Epoch {
    bool is_named() const { return site.view() != "????"; }

    std::int64_t offset = 0;  ///< in the file
    obs::FixedText<5> site;
    double time = 0;  ///< seconds of week
    obs::Xyz position{};
    double clock_offset_m = 0;
    std::uint16_t pdop = 0;             ///< in hundredths
    std::vector<Satellite> satellites;  ///< without those that the record marks as bad
};

/// The next intact record; nothing at the end of the file.
///
/// Records have neither a mark nor a checksum. They are recognised by a time, a position and a speed that a receiver
/// on Earth can have, and the search for one goes on byte by byte.
std::optional<Epoch> find_epoch(Input& input, const Receiver& receiver);

}  // namespace decoder::ashtech
