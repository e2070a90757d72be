#include "support/encoders/sync_blocks.h"

#include "support/packing.h"

namespace support {

std::string sync_block(int number, std::string_view body) {
    Packer block;
    block.raw("\xAA\x44\x11").byte(0).le<std::uint32_t>(number).le<std::uint32_t>(12 + body.size()).raw(body);
    const std::uint8_t checksum = xor_of(block.bytes());
    return block.at(3).byte(checksum).bytes();
}

std::string whole_subframe(std::string_view data) {
    return Packer().byte(0x8B).at(6).raw(data).bytes();
}

std::string raw_ephemeris(const Orbit& orbit) {
    Packer out;
    out.le<std::int32_t>(orbit.prn);
    for (const int number : {1, 2, 3}) out.raw(whole_subframe(orbit.subframe(number)));
    return out.bytes();
}

}  // namespace support
