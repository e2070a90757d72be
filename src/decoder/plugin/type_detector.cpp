/*
 * Finds the format of a file by running a fixed series of probes over one open reader, each from
 * the start of the file. The first probe to name a type decides, so their order matters where a
 * file could satisfy two. Probes either peek at a few leading bytes or read a limited number of
 * lines, and some also test the file's name. A read error ends the whole search without a type.
 */
#include "decoder/plugin/type_detector.h"

#include <algorithm>
#include <array>
#include <vector>

#include "decoder/toolkit/raw_fields.h"
#include "decoder/toolkit/saab_files.h"
#include "decoder/toolkit/signatures.h"
#include "io/byte_reader.h"
#include "io/file_reader.h"
#include "io/text.h"
#include "platform/path.h"

namespace decoder::TypeDetector {
namespace {

using io::FileReader;
using std::string_view;

// Shared by all detections in the process; a change takes effect from the next text record tested.
bool magnavox_blank_accepted = true;

/// The next line with its line end. A longer line than `max_length` comes in pieces, so that a probe that counts
/// lines reads only so far into a binary file.
string_view next_line(FileReader& file, std::size_t max_length) {
    // Peeking first lets the read stop right behind the line end: for "ABC\n" the find gives 3 and
    // 4 characters are read.
    const std::size_t end = io::as_text(file.peek(max_length)).find('\n');
    return io::as_text(file.read(end == string_view::npos ? max_length : end + 1));
}

bool has_novatel_tag(string_view start) {
    constexpr std::size_t kLongestPrologue = 60;
    // Without a 0x1A in reach the minimum is 60, so the tag is looked for at 61. Even with a
    // second 0x1A skipped, its 8 characters end before 70, inside the 75 that `probe_header`
    // guarantees.
    std::size_t tag = std::min(start.find('\x1A'), kLongestPrologue) + 1;
    if (start[tag] == '\x1A') ++tag;
    return start.substr(tag).starts_with("POSITAG\x06");
}

bool has_rinex_observation_header(FileReader& file) {
    bool version = false;
    bool position = false;
    // Once one of the two marks has been seen, the search goes on until it finds the other.
    for (int lines = 0; (lines < 20 || version || position) && !file.at_end(); ++lines) {
        // A file with just one of the marks, such as a navigation file with its version line, is
        // read to its end and then refused.
        const string_view line = next_line(file, 255);
        const string_view label = io::columns(line, 60);
        // The label starts at column 60, so a match proves that the line is long enough for
        // `line[5]`, the digit before the point in "     2.11".
        version = version || (label.starts_with("RINEX VERSION / TYPE") && (line[5] == '1' || line[5] == '2'));
        position = position || label.starts_with("APPROX POSITION XYZ");
        if (version && position) return true;
    }
    return false;
}

DEC_TYPE probe_header(string_view path, FileReader& file) {
    constexpr std::size_t kProbeSize = 75;
    const string_view start = io::as_text(file.peek(kProbeSize));
    // The fixed indices below rely on this length. Nothing is consumed before the RINEX search,
    // which therefore still sees the first line.
    if (start.size() < kProbeSize) return DT_NONE;

    if ((start.starts_with("$A") && start[6] == ',') || has_novatel_tag(start)) return DT_NOVATEL;
    if ((start.starts_with("Version:") || start.starts_with("VERSION:")) &&
        platform::starts_with_ignoring_case(platform::file_name(path), "B")) {
        return DT_ASHTECH;
    }
    if (start.starts_with("\xFF\x10\xAA\xAA")) return DT_ROGUE_BINARY;
    // Compared as an unsigned byte: where char is signed, a byte of 200 would be -56 and pass as
    // less than 30.
    if (platform::ends_with_ignoring_case(path, "dat") && start[0] == 't' && io::as_bytes(start)[3] < 30) {
        return DT_TRIMBLE;
    }
    return has_rinex_observation_header(file) ? DT_RINEX_INPUT : DT_NONE;
}

DEC_TYPE probe_varnel_text(string_view /*path*/, FileReader& file) {
    int records = 0;
    for (int lines = 0; lines < 50; ++lines) {
        const string_view tag = next_line(file, 99).substr(0, 3);
        // The three tagged lines need not follow each other, only lie within the first 50 pieces
        // read.
        if ((tag == "%F " || tag == "%A " || tag == "%E " || tag == "%R ") && ++records == 3) return DT_VARNEL;
    }
    return DT_NONE;
}

DEC_TYPE probe_varnel_binary(string_view /*path*/, FileReader& file) {
    const io::Bytes start = file.peek(kVarnelProbeSize);
    if (start.size() < kVarnelProbeSize) return DT_NONE;

    io::ByteReader in(start);
    const auto unescaped = [&in] {
        const int byte = in.byte();
        // 0xFD is an escape whose value is added to the next byte: FD 01 stands for 254.
        return byte == 0xFD ? byte + in.byte() : byte;
    };
    const bool is_frame = in.byte() == 0xFE && io::contains("ARQEUS", io::as_text(in.bytes(1)));
    // Read in a statement of its own because C++ leaves the order of two calls within one sum
    // open, and the high byte comes first. The bytes 07 FD 02 give 7 * 256 + 255 = 2047, the
    // largest length accepted.
    const int length_high = unescaped();
    const int length = length_high * 256 + unescaped();
    return (is_frame && length < 2048) || starts_vvar_text(start) ? DT_VARNEL_QTRN : DT_NONE;
}

/// Whether `length` armoured characters and their check character follow the record number.
bool is_magnavox_block(string_view line, std::size_t length) {
    const io::Bytes armoured = io::as_bytes(io::columns(line, 5, length + 1));
    std::vector<std::uint8_t> block(armoured.begin(), armoured.end());
    // The size is tested first, so a line too short for the block is never unpacked. A length of
    // 74 needs 5 + 74 + 1 = 80 characters.
    return block.size() == length + 1 && DecoderTools::unpack_ascii(block) == 0;
}

DEC_TYPE probe_magnavox(string_view /*path*/, FileReader& file) {
    DEC_TYPE by_text_records = DT_NONE;
    for (int lines = 0; lines < 100; ++lines) {
        const string_view line = next_line(file, 199);
        if (line.starts_with("   3 ") && is_magnavox_block(line, 136)) return DT_MAGNAVOX_MX9000;
        if (line.starts_with("   2 ") && is_magnavox_block(line, 74)) return DT_MAGNAVOX_MX4200;
        // A text record is weaker evidence than a block with a valid check: it is only remembered,
        // and a block found later in the 100 lines still decides between the two models. The
        // length test makes sure that there is a character at 64 to compare.
        if (line.starts_with("   1 ") && line.size() > 64 &&
            io::contains(magnavox_blank_accepted ? "+-? " : "+-?", line.substr(64, 1))) {
            by_text_records = DT_MAGNAVOX_MX9000;
        }
    }
    return by_text_records;
}

DEC_TYPE probe_rogue_text(string_view /*path*/, FileReader& file) {
    for (int lines = 0; lines < 100; ++lines) {
        if (platform::starts_with_ignoring_case(next_line(file, 99), "Block Type 1 definition - file header")) {
            return DT_ROGUE_CONAN;
        }
    }
    return DT_NONE;
}

DEC_TYPE probe_saab_dir(string_view path, FileReader& file) {
    const std::optional<SaabFileName> name = parse_saab_file_name(platform::file_name(path));
    if (!name || name->seconds >= 1000000 || name->week > 999) return DT_NONE;

    constexpr std::array<std::uint8_t, 7> kRecordTypes{21, 0, 17, 5, 11, 15, 18};
    const io::Bytes line = io::as_bytes(next_line(file, 99));
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        // Looks for a byte 2, any one byte, then a known record type, at any place in the first
        // line or its first 99 bytes. Writing the bound as `i + 2` keeps it right for lines
        // shorter than two bytes, where an unsigned subtraction would wrap.
        if (line[i] == 2 && std::count(kRecordTypes.begin(), kRecordTypes.end(), line[i + 2]) > 0) return DT_SAAB_TOPO;
    }
    return DT_NONE;
}

DEC_TYPE probe_saab_raw(string_view /*path*/, FileReader& file) {
    const std::optional<SaabRawHeader> header = parse_saab_header(file.peek(kSaabHeaderSize));
    // Gives the same type as a survey's data file; `DecodeSession::dispatch_saab` reads the header
    // again to tell them apart.
    return header && header->sequence_number == 0 ? DT_SAAB_TOPO : DT_NONE;
}

DEC_TYPE probe_zeiss(string_view path, FileReader& file) {
    constexpr std::size_t kProbeSize = 5;
    const string_view start = io::as_text(file.peek(kProbeSize));
    if (!platform::ends_with_ignoring_case(path, "MES") || start.size() < kProbeSize) return DT_NONE;
    for (std::size_t i = 0; i < start.size(); ++i) {
        // Matches 0xAA, then any number of 'D' or none, then 0x11, all within the five bytes: AA
        // 44 44 11 passes, and so does AA 11.
        if (start[i] == '\xAA' && io::column(start, start.find_first_not_of('D', i + 1)) == '\x11') return DT_ZEISS;
    }
    return DT_NONE;
}

}  // namespace

DEC_TYPE detect(std::string_view path) {
    std::optional<FileReader> file = FileReader::open(path);
    if (!file) return DT_NONE;
    try {
        for (const auto probe : {probe_header, probe_varnel_text, probe_varnel_binary, probe_magnavox, probe_rogue_text,
                                 probe_saab_dir, probe_saab_raw, probe_zeiss}) {
            // Probes that read lines move the position, so each one needs the rewind.
            file->seek(0);
            if (const DEC_TYPE type = probe(path, *file); type != DT_NONE) return type;
        }
    } catch (const io::ReadError&) {
        // The same answer as for a file that cannot be opened.
    }
    return DT_NONE;
}

void set_magnavox_blank_accepted(bool accepted) {
    magnavox_blank_accepted = accepted;
}

}  // namespace decoder::TypeDetector
