#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decoder/formats/varnel/text_scanner.h"
#include "decoder/gps/almanac.h"
#include "decoder/gps/ephemeris.h"

/// The records of the Varnel text format. Each parser starts behind the two characters that name its record, and
/// gives nothing when the record does not match its layout. Weeks are unrolled.
namespace decoder::varnel {

/// "%F". Of a damaged one, the fields before the mismatch are given.
struct FileHeader {
    std::optional<int> week;
    std::optional<std::string> point_number;  ///< eight characters
    std::optional<std::string> receiver_serial;
    std::optional<std::string> point_info;
    std::optional<std::string> point_code;
};

FileHeader parse_file_header(TextScanner& in);

/// "%V", in metres.
std::optional<double> parse_antenna_height(TextScanner& in);

/// "%X".
std::optional<obs::Xyz> parse_position(TextScanner& in);

/// "%E" and "*E".
std::optional<BroadcastEphemeris> parse_hex_ephemeris(TextScanner& in);
std::optional<BroadcastEphemeris> parse_labelled_ephemeris(TextScanner& in);

/// "%A" and "*A".
std::optional<AlmanacEntry> parse_hex_almanac(TextScanner& in);
std::optional<AlmanacEntry> parse_labelled_almanac(TextScanner& in);

/// The receiver counts the carrier modulo this many cycles.
inline constexpr double kCarrierModulus = 1e8;

struct Measurement {
    int satellite = 0;
    double range = 0;    ///< m
    double carrier = 0;  ///< cycles, at most half the modulus from 0
    std::uint8_t signal = 0;
    bool is_unusable = false;
    bool lost_lock = false;
};

/// "%R". It ends before the first line that is not a whole satellite line.
struct MeasurementEpoch {
    GpsEpoch time;
    std::vector<Measurement> measurements;
};

std::optional<MeasurementEpoch> parse_epoch(TextScanner& in);

}  // namespace decoder::varnel
