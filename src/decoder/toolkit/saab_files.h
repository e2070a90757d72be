#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/byte_reader.h"
#include "io/file_reader.h"
#include "io/text.h"
#include "io/text_reader.h"

/// How the files of a Saab survey are known. All is inline, because the host asks too and the library exports none
/// of it.
namespace decoder {

inline constexpr std::size_t kSaabHeaderSize = 64;

/// What stands before the receiver's packets in each file of a raw recording.
struct SaabRawHeader {
    std::int32_t sequence_number = 0;  ///< 0 in the first file
    bool is_rover = false;
    std::string recording;

    bool is_of_recording(const SaabRawHeader& first) const { return io::contains(first.recording, recording); }
};

inline std::optional<SaabRawHeader> parse_saab_header(io::Bytes start) {
    io::ByteReader in(start);
    SaabRawHeader header;
    const auto header_size = in.le<std::uint32_t>();
    header.sequence_number = in.le<std::int32_t>();
    const bool is_marked = io::contains(in.text(kSaabHeaderSize - in.position()), "SaabRaw");
    header.is_rover = io::contains(in.at(16).text(20), "AE");
    header.recording = in.text(28);
    return in.ok() && header_size == kSaabHeaderSize && is_marked ? std::optional{header} : std::nullopt;
}

/// Nothing for a file that cannot be opened, is too short or is of another kind. Throws io::ReadError.
inline std::optional<SaabRawHeader> read_header_block(std::string_view path) {
    std::optional<io::FileReader> file = io::FileReader::open(path);
    return file ? parse_saab_header(file->peek(kSaabHeaderSize)) : std::nullopt;
}

/// The file of a topographic directory that holds what the receiver knew before the survey.
inline constexpr std::string_view kSaabHeaderFile = "111111.0";

/// The files of a topographic directory are named by their start: "<seconds>.<week>".
struct SaabFileName {
    int seconds = 0;
    int week = 0;
    bool has_suffix = false;  ///< as in "100.950.bak"
};

inline std::optional<SaabFileName> parse_saab_file_name(std::string_view name) {
    io::TextReader stem(name);
    const int seconds = stem.integer();
    if (!stem.ok() || !stem.rest().starts_with('.')) return std::nullopt;
    io::TextReader extension(stem.rest().substr(1));
    const int week = extension.integer();
    if (!extension.ok() || week < 0) return std::nullopt;
    return SaabFileName{seconds, week, !extension.rest().empty()};
}

}  // namespace decoder
