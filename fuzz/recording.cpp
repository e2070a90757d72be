/*
 * Turns a flat string of bytes into a recording and back. Unpacking takes the options from the
 * front and then walks from mark to mark, cutting one file out between each two and making its
 * name harmless. Packing writes the same layout without checking it, so a content that itself
 * holds the mark comes back as two files.
 */
#include "recording.h"

#include <algorithm>

#include "io/byte_reader.h"
#include "io/text.h"
#include "protocol/decode_types.h"

namespace fuzz {
namespace {

constexpr std::string_view kMark = "\n@@@@";
constexpr std::size_t kMaxFiles = 8;
constexpr std::size_t kMaxNameLength = 20;

// Path separators become underscores and a leading dot gets an x in front: "../a" gives "x.._a".
std::string safe_name(std::string_view text) {
    std::string name(text.substr(0, kMaxNameLength));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !platform::is_letter(c) && !platform::is_digit(c) && c != '.'; },
        '_');
    return name.empty() || name.front() == '.' ? "x" + name : name;
}

}  // namespace

Recording Recording::unpack(std::string_view bytes) {
    io::ByteReader options(io::as_bytes(bytes));
    Recording recording;
    recording.filter = options.byte() % (DT_VARNEL_QTRN + 1);
    recording.gap_seconds = options.byte();
    recording.site_mode = options.byte() % 4;

    for (std::size_t mark = bytes.find(kMark); mark != std::string_view::npos && recording.files.size() < kMaxFiles;) {
        const std::size_t begin = mark + kMark.size();
        mark = bytes.find(kMark, begin);
        // After the last mark the search gives npos, and the huge length that results makes substr
        // run to the end.
        const std::string_view file = bytes.substr(begin, mark - begin);
        const std::string_view name = file.substr(0, file.find('\n'));
        // Without a line end the name is the whole file and the offset lies one past its end,
        // where a plain substr would throw.
        recording.files.push_back({safe_name(name), std::string(io::columns(file, name.size() + 1))});
    }
    return recording;
}

std::string Recording::pack() const {
    std::string bytes{static_cast<char>(filter), static_cast<char>(gap_seconds), static_cast<char>(site_mode)};
    for (const File& file : files) bytes.append(kMark).append(file.name).append("\n").append(file.content);
    return bytes;
}

}  // namespace fuzz
