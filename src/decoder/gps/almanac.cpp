/*
 * Turns broadcast almanac pages into entries, keeps entries by satellite number and prints them as
 * text. A decoded page enters the table only when a caller passes it to `store`. `write` then
 * makes a column of each entry that holds an orbit and joins up to six columns into a block.
 * Writing also changes the table, since it marks the entries it leaves out.
 */
#include "decoder/gps/almanac.h"

#include <algorithm>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "decoder/gps/constants.h"
#include "decoder/gps/message_reader.h"
#include "platform/file.h"
#include "platform/format.h"

namespace decoder {
namespace {

constexpr double kReferenceInclination = 0.3;  // semicircles
constexpr double kReferenceInclinationDeg = 54;
constexpr int kNoOrbitHealth = 255;
constexpr std::size_t kColumns = 6;

// A GPS semi-major axis of about 26,560 km has a root near 5154. A slot that was never filled has
// 0 and fails.
bool holds_orbit(const AlmanacEntry& entry) {
    return entry.sqrt_a > 5000 && entry.sqrt_a < 6000;
}

// A semicircle is 180 degrees, so 0.3 gives 54: the two reference inclinations above are the same
// angle.
double degrees(double semicircles) {
    constexpr double kDegreesPerRadian = 57.29577951308232;
    return semicircles * kDegreesPerRadian * std::numbers::pi;
}

using Column = std::array<std::string, 13>;

Column column_of(const AlmanacEntry& entry) {
    using platform::format;
    return {format("%10d", entry.prn),
            format("%10x", static_cast<unsigned>(entry.health)),
            format("%10.6f", entry.e),
            format("%10.1f", entry.sqrt_a),
            format("%10.3f", degrees(entry.omega0)),
            format("%10.3f", degrees(entry.omega)),
            format("%10.3f", degrees(entry.m0)),
            format("%10.0f", entry.toa),
            format("%10.4f", degrees(entry.incl) - kReferenceInclinationDeg),
            format("%10.7f", degrees(entry.omega_dot) * 1000),
            format("%10.1f", entry.af0 * 1e9),
            format("%10.2f", entry.af1 * 1e9),
            format("%10.0f", entry.week)};
}

// Each column holds one satellite, so the text takes one cell from every column per row. Without
// columns it is 13 empty rows and the closing blank line.
std::string block_of(std::span<const Column> columns) {
    std::string text;
    for (std::size_t row = 0; row < std::tuple_size_v<Column>; ++row) {
        for (const Column& column : columns) text += column[row];
        text += '\n';
    }
    return text + '\n';
}

}  // namespace

AlmanacTable almanac_table;

std::optional<AlmanacEntry> decode_almanac_page(io::Bytes page) {
    MessageReader in(page);
    AlmanacEntry entry;
    in.skip(2);  // data ID
    entry.prn = in.integer(6);
    entry.e = in.scaled(16, -21);
    entry.toa = in.scaled(8, 12);
    entry.incl = in.signed_scaled(16, -19) + kReferenceInclination;
    entry.omega_dot = in.signed_scaled(16, -38);
    entry.health = in.integer(8);
    entry.sqrt_a = in.scaled(24, -11);
    entry.omega0 = in.signed_scaled(24, -23);
    entry.omega = in.signed_scaled(24, -23);
    entry.m0 = in.signed_scaled(24, -23);
    // Only this upper part carries the sign. With all 11 bits set, -8 and +7 units of 2^-20 add up
    // to -1.
    entry.af0 = in.signed_scaled(8, -17);  // its last three bits follow af1
    entry.af1 = in.signed_scaled(11, -38);
    entry.af0 += in.scaled(3, -20);
    entry.week = 0;
    // Six bits reach 63, so numbers 0 and 33 to 63 are turned away here.
    return in.ok() && is_prn(entry.prn) ? std::optional{entry} : std::nullopt;
}

bool AlmanacTable::store(const AlmanacEntry& entry) {
    if (entry.prn < 1 || entry.prn >= kSize) return false;
    entries[entry.prn] = entry;
    return true;
}

bool AlmanacTable::write(std::FILE* file) {
    std::string text;
    std::vector<Column> columns;
    for (int prn = 1; prn <= kLastPrn; ++prn) {
        if (holds_orbit(entries[prn])) {
            columns.push_back(column_of(entries[prn]));
        } else {
            // This stays in the table after the write, so later readers of the entry see it too.
            entries[prn].health = kNoOrbitHealth;
        }
        // The last block is written even when it has no columns.
        if (columns.size() == kColumns || prn == kLastPrn) {
            text += block_of(columns);
            columns.clear();
        }
    }
    return file != nullptr && platform::write_text(file, text);
}

}  // namespace decoder
