/*
 * Reads a D file into a map of entries by site, and an S file into one antenna height. Lines are
 * taken one by one, a later one overriding an earlier one for the same site or label. A file that
 * does not open leaves the map unchanged, or gives a height of 0.
 */
#include "decoder/formats/ashtech/site_files.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "io/file_reader.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::ashtech {
namespace {

constexpr std::size_t kMaxSiteLine = 255;
constexpr std::size_t kMaxHeightLine = 99;
/// Two centimetres, less what decimal heights lose in binary.
constexpr double kDisagreement = 0.02 - 1e-9;  // m

std::optional<SiteEntry> parse_site(std::string_view line) {
    if (io::column(line, 1) == 'P') return std::nullopt;
    SiteEntry entry;
    entry.site = io::columns(line, 2, 4);
    entry.antenna_height = io::to_double(io::columns(line, 30, 6));
    // The first column sets the layout: the point code starts at column 6 in an R line, but at 7
    // in a T line, behind the spare character.
    switch (io::column(line, 0)) {
        case 'F':
        case 'O': entry.point_info = io::columns(line, 36, 15); return entry;
        case 'R': entry.point_code = io::columns(line, 6, 16); return entry;
        case 'T':
            entry.spare = io::column(line, 6);
            entry.point_code = io::columns(line, 7, 8);
            entry.point_info = io::columns(line, 36, 24);
            return entry;
        default: return std::nullopt;
    }
}

double second_field(std::string_view line) {
    io::TextReader in(line);
    in.word();
    return in.real();
}

}  // namespace

SiteList site_list;

void read_site_list(std::string_view path, SiteList& sites) {
    std::optional<io::FileReader> file = io::FileReader::open(path);
    if (!file) return;
    while (const auto line = file->read_line(kMaxSiteLine)) {
        // The entry is replaced whole, so an F line after an R line for one site also clears its
        // point code.
        if (const auto entry = parse_site(*line)) sites[entry->site] = *entry;
    }
}

double read_antenna_height(std::string_view path) {
    std::optional<io::FileReader> file = io::FileReader::open(path);
    if (!file) return 0;
    double before = 0;
    double after = 0;
    while (const auto line = file->read_line(kMaxHeightLine)) {
        if (platform::starts_with_ignoring_case(*line, "BEFORE")) before = second_field(*line);
        if (platform::starts_with_ignoring_case(*line, "AFTER")) after = second_field(*line);
    }
    // Heights of 1.50 and 1.51 give the mean, 1.505; 1.50 and 1.52 give 1.52. A missing AFTER
    // stays 0, so 1.50 alone gives 1.50.
    return std::abs(before - after) >= kDisagreement ? std::max(before, after) : (before + after) / 2;
}

}  // namespace decoder::ashtech
