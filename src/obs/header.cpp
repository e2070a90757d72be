/*
 * Reads and writes the fixed-size header of an observation file, with one field list for both
 * directions. After a read, the marker and antenna positions are derived from the point database
 * or the stored position; they are not in the list, so a write leaves them out. A new header
 * starts from the unset values and then gets its observable types.
 */
#include "obs/header.h"

#include <algorithm>

#include "obs/field_codec.h"
#include "obs/point_database.h"
#include "platform/ascii.h"

namespace obs {
namespace {

constexpr double kMaxPointDistance = 2000.0;  // m

// Header is deduced as const for writing and as non-const for reading. The order here is the file
// format: moving a field, or changing its type's size, shifts all that follow.
template <class Header, class Fields>
void header_layout(Header& h, Fields& fields) {
    fields(h.id_code, h.record_length, h.version);
    fields(h.receiver_type, h.receiver_serial, h.receiver_version, h.num_channels);
    fields(h.point_number, h.point_code, h.point_info, h.position, h.hen, h.geoid_height);
    fields(h.gps_week, h.start, h.end, h.interval, h.tracks);
    fields(h.ref_file, h.ref_sat, h.param_interval);
    fields(h.num_code, h.code_types, h.num_carrier, h.carrier_types, h.num_doppler, h.doppler_types);
    fields(h.l2_squared, h.ident, h.antenna_correction, h.orig_filename, h.elev_cutoff, h.frequency);
    fields(h.antenna_number, h.antenna_type, h.crc, h.long_point_number, h.gps_utc);
    fields(h.reserved, h.decode_pgm, h.decode_time);
}

Xyz moved_by(const Xyz& marker, const Hen& hen) {
    const auto [height, east, north] = hen;
    Geodetic place = xyz_to_geodetic(marker);
    place.height_m += height;
    const double radius = place.height_m + kWgs84SemiMajorAxis;
    // The latitude moves first, as the east step uses its cosine: at 60 degrees, 1 m east turns
    // the longitude by twice the angle that 1 m north turns the latitude.
    place.latitude_deg += rad_to_deg(north / radius);
    place.longitude_deg += rad_to_deg(east / radius / std::cos(deg_to_rad(place.latitude_deg)));
    return geodetic_to_xyz(place);
}

// Types beyond the list's size are dropped, and the returned count is of those stored. Clearing
// the list first removes entries of a longer list set before.
std::uint16_t set_list(TypeList& list, std::initializer_list<ObservableType> types) {
    const std::size_t count = std::min(types.size(), list.size());
    list = {};
    std::copy_n(types.begin(), count, list.begin());
    return static_cast<std::uint16_t>(count);
}

}  // namespace

bool OBSERVATION_HEADER::write(std::FILE* file) const {
    FieldWriter<kHeaderSize> out;
    header_layout(*this, out);
    return out.write_to(file);
}

bool OBSERVATION_HEADER::read(std::FILE* file) {
    std::array<std::uint8_t, kHeaderSize> bytes;
    // A short read fails before any field changes; a count that is too large fails after all are
    // overwritten.
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    FieldReader in(bytes);
    header_layout(*this, in);
    if (std::max({num_code, num_carrier, num_doppler}) > kMaxObservables) return false;

    const std::optional<Xyz> known = lookup_point(station_name(*this).name);
    // A known point of the same name that lies 2000 m or more away does not replace the stored
    // position.
    pos_from_pointdb = known && distance(*known, position) < kMaxPointDistance;
    marker_xyz = pos_from_pointdb ? *known : position;
    // Without an offset the conversion is skipped, so both positions are exactly equal.
    antenna_xyz = hen == Hen{} ? marker_xyz : moved_by(marker_xyz, hen);

    // Comes after the lookup, which thus sees the name as stored. A NUL stays, as it ends a
    // shorter name: "A-1" becomes "A_1".
    for (char& c : std::span(point_number.bytes).first<4>()) {
        if (c != '\0' && !platform::is_letter(c) && !platform::is_digit(c)) c = '_';
    }
    return true;
}

void OBSERVATION_HEADER::set_observables(std::initializer_list<ObservableType> codes,
                                         std::initializer_list<ObservableType> carriers,
                                         std::initializer_list<ObservableType> dopplers) {
    num_code = set_list(code_types, codes);
    num_carrier = set_list(carrier_types, carriers);
    num_doppler = set_list(doppler_types, dopplers);
}

OBSERVATION_HEADER empty_header() {
    OBSERVATION_HEADER header;
    header.id_code.fill(kIdCode);
    header.record_length = kHeaderSize;
    header.version = 1;
    header.gps_week = kUnsetWeek;
    header.start = kUnsetStart;
    header.end = kUnsetEnd;
    header.interval = kUnsetInterval;
    return header;
}

StationName station_name(const OBSERVATION_HEADER& header) {
    // The flag tells whether the long number was used. A point number of "12345" gives "1234" and
    // false.
    if (!header.point_number.empty()) return {header.point_number.str().substr(0, 4), false};
    return {header.long_point_number.str().substr(0, kPointNameLength), true};
}

std::optional<int> find_type_index(int type, std::span<const std::int8_t> types) {
    auto found = std::find(types.begin(), types.end(), type);
    if (found == types.end() && type >= OBS_CA && type <= OBS_P1_P2) {
        // Flipping the lowest bit swaps an even type with the odd one after it, as 4 with 5. The
        // partner stands in only where the type itself is not listed, so the index may point to
        // either.
        found = std::find(types.begin(), types.end(), type ^ 1);
    }
    if (found == types.end()) return std::nullopt;
    return static_cast<int>(found - types.begin());
}

}  // namespace obs
