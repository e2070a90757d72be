/*
 * Walks, prints and stores a set of satellites held as a 32-bit mask.
 */
#include "converter/orbit/satellite_set.h"

#include "io/byte_reader.h"
#include "io/byte_writer.h"
#include "platform/format.h"

namespace converter {

// `i` need not be a member. For {0, 4} the walk from kNone gives 0, 4 and kNone.
int CSet::GetNext(int& i) const {
    for (const int member : *this) {
        if (member > i) return i = member;
    }
    return i = kNone;
}

std::string CSet::Format() const {
    std::string text;
    for (const int member : *this) text += platform::format(text.empty() ? "%02d" : ", %02d", member + 1);
    return text;
}

bool CSet::Serialize(std::FILE* stream, Archive direction) {
    if (direction == Archive::kStoring) {
        io::ByteWriter<sizeof bits> out;
        out.le(bits);
        return out.write_to(stream);
    }
    // Read apart from `bits`, so that a short read leaves the set as it was.
    std::array<std::uint8_t, sizeof bits> word{};
    if (std::fread(word.data(), 1, word.size(), stream) != word.size()) return false;
    bits = io::ByteReader(word).le<std::uint32_t>();
    return true;
}

}  // namespace converter
