/*
 * Chooses which observables of a header go into a RINEX file and under which names, and forms the
 * satellite names.
 */
#include "decoder/formats/rinex/written_types.h"

#include <algorithm>

#include "decoder/formats/rinex/layout.h"

namespace decoder::rinex {
namespace {

using Names = std::array<const char*, 4>;

void add_types(std::vector<WrittenType>& written, char kind, const obs::TypeList& types, int count,
               const Names& names) {
    const int lowest = kind == 'C' || count <= 2 ? obs::OBS_CA : obs::OBS_P1;
    for (int i = 0; i < count; ++i) {
        // The range test also keeps the look-up within the four names. `i` is the place in the
        // header's own list, so carriers C/A, P1 and P2 give index 1 for L1 and 2 for L2.
        if (types[i] >= lowest && types[i] <= obs::OBS_P1_P2) written.push_back({kind, i, names[types[i]]});
    }
}

}  // namespace

std::vector<WrittenType> written_types(const obs::OBSERVATION_HEADER& header) {
    // Code type 3 is a receiver's cross-correlated P2, but it is also where the RINEX reader puts C2.
    const auto codes = std::span(header.code_types).first(header.num_code);
    // With a true P2 in the list, type 3 needs another name, or two columns would be called P2.
    const bool is_c2 = header.decode_pgm == kReaderTag || std::count(codes.begin(), codes.end(), obs::OBS_P2) > 0;

    std::vector<WrittenType> written;
    add_types(written, 'C', header.code_types, header.num_code, {"C1", "P1", "P2", is_c2 ? "C2" : "P2"});
    add_types(written, 'L', header.carrier_types, header.num_carrier, {"L1", "L1", "L2", "L2"});
    add_types(written, 'D', header.doppler_types, header.num_doppler, {"D1", "D1", "D2", "D2"});
    return written;
}

std::string rinex_sat_name(int satellite) {
    constexpr int kLastNamed = 70;
    if (satellite < 1 || satellite > kLastNamed) return {};
    // Satellite 38 is the first of GLONASS: its number 1 gives '0' and '1', so "R01".
    const int number = obs::satellite_in_system(satellite);
    return {obs::is_glonass(satellite) ? 'R' : 'G', static_cast<char>('0' + number / 10),
            static_cast<char>('0' + number % 10)};
}

}  // namespace decoder::rinex
