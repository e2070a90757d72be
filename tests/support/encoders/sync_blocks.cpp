/*
 * Frames data in checksummed sync blocks and rebuilds whole 30-byte GPS subframes from an orbit's
 * data.
 */
#include "support/encoders/sync_blocks.h"

#include <cmath>

#include "support/packing.h"

namespace support {
namespace {

constexpr double kSubframeTime = 6;  // s

}  // namespace

std::string sync_block(int number, std::string_view body) {
    Packer block;
    block.raw("\xAA\x44\x11").byte(0).le<std::uint32_t>(number).le<std::uint32_t>(12 + body.size()).raw(body);
    // Taken while the checksum's byte is still 0, so the XOR over the finished block is 0.
    const std::uint8_t checksum = xor_of(block.bytes());
    return block.at(3).byte(checksum).bytes();
}

std::uint32_t handover_word(double sent, int subframe) {
    // The count wraps at the week's end: sent at 604794 s, 100799 + 1 gives 0.
    const auto count =
        static_cast<std::uint32_t>(std::fmod(std::floor(sent / kSubframeTime) + 1, kWeek / kSubframeTime));
    return count << 7 | static_cast<std::uint32_t>(subframe) << 2;
}

std::string whole_subframe(std::string_view data, std::uint32_t how) {
    return Packer().byte(0x8B).at(3).byte(how >> 16).byte(how >> 8).byte(how).raw(data).bytes();
}

std::string whole_subframe(const Orbit& orbit, int number) {
    // Subframes follow each other by 6 s, so number 3 goes out 12 s after `orbit.sent`.
    return whole_subframe(orbit.subframe(number), handover_word(orbit.sent + kSubframeTime * (number - 1), number));
}

std::string raw_ephemeris(const Orbit& orbit) {
    Packer out;
    out.le<std::int32_t>(orbit.prn);
    for (const int number : {1, 2, 3}) out.raw(whole_subframe(orbit, number));
    return out.bytes();
}

}  // namespace support
