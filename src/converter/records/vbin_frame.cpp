/*
 * Finds a frame, sums it and undoes its escapes; since a 0xFF in the content is escaped, the first
 * raw one ends the frame.
 */
#include "converter/records/vbin_frame.h"

#include <numeric>

#include "converter/records/data_file.h"
#include "io/byte_reader.h"

namespace converter {

std::size_t FrameLength(io::Bytes stored) {
    if (stored.empty() || stored.front() != kFrameStart) return 0;
    const std::optional<std::size_t> end = FindByte(stored, kFrameEnd);
    return end ? *end + 1 : 0;
}

std::uint16_t FrameChecksum(io::Bytes frame) {
    if (frame.size() < 2) return 0;
    io::Bytes summed = frame.subspan(1, frame.size() - 2);
    for (int checksum_byte = 0; checksum_byte < 2 && !summed.empty(); ++checksum_byte) {
        // A checksum byte may take two stored bytes: with 0x01FE stored as 01 FD 01, the first
        // pass drops FD 01 and the second drops 01.
        const bool escaped = summed.size() >= 2 && summed[summed.size() - 2] == kFrameEscape;
        summed = summed.first(summed.size() - (escaped ? 2 : 1));
    }
    // The sum is kept modulo 65536.
    return static_cast<std::uint16_t>(std::accumulate(summed.begin(), summed.end(), 0U));
}

std::size_t Unstuff(io::Bytes frame, std::vector<std::uint8_t>& plain) {
    plain.clear();
    while (const std::optional<std::size_t> escape = FindByte(frame, kFrameEscape)) {
        // An escape at the end, or one followed by more than 2, makes the whole frame invalid.
        if (*escape + 1 == frame.size() || frame[*escape + 1] > kFrameEnd - kFrameEscape) return 0;
        const io::Bytes run = frame.first(*escape);
        plain.insert(plain.end(), run.begin(), run.end());
        plain.push_back(static_cast<std::uint8_t>(kFrameEscape + frame[*escape + 1]));
        frame = frame.subspan(*escape + 2);
    }
    plain.insert(plain.end(), frame.begin(), frame.end());
    return plain.size();
}

double GetDouble(io::Bytes bytes) {
    return io::ByteReader(bytes).le<double>();
}

}  // namespace converter
