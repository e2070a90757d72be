#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "obs/fixed_text.h"
#include "obs/geodesy.h"
#include "obs/satellites.h"

namespace obs {

/// Type codes of the code, carrier and Doppler lists.
enum ObservableType : std::int8_t {
    OBS_L2_SQUARED = -4,
    OBS_NONE = -1,
    OBS_CA = 0,
    OBS_P1 = 1,
    OBS_P2 = 2,
    OBS_P1_P2 = 3,
    OBS_GEO = 4,
};

/// The low two bits of `ident`.
enum ObservationMode : std::uint16_t { kStatic = 0, kShortStatic = 1, kKinematic = 2, kStopAndGo = 3 };

// The bits of `ident`.
inline constexpr std::uint16_t kModeBits = 0x03;
inline constexpr std::uint16_t kWithoutSatelliteClock = 0x04;
inline constexpr std::uint16_t kExternalOscillator = 0x08;
inline constexpr std::uint16_t kClockErrorStored = 0x10;
inline constexpr std::uint16_t kSlopeHeight = 0x20;
inline constexpr std::uint16_t kGpsUtcUsed = 0x40;
inline constexpr std::uint16_t kTrueHeight = 0x80;

inline constexpr std::string_view kIdCode = "Pellanor";
inline constexpr int kHeaderSize = 432;
/// Entries of each type list.
inline constexpr int kMaxObservables = 4;

// What a field holds until it is known.
inline constexpr std::int16_t kUnsetWeek = 32000;
inline constexpr double kUnsetStart = 700000.0;
inline constexpr double kUnsetEnd = 0.0;
inline constexpr float kUnsetInterval = 1.0e10F;

// The limits of a valid header.
/// The last week that RINEX 2's two-digit years can date: it begins on 31 December 2079.
inline constexpr int kMaxWeek = 5217;
/// A record that names a later week is damaged. One from kMaxWeek to this is true, and the recording is refused for it.
inline constexpr int kMaxTrueWeek = 2 * kMaxWeek;
inline constexpr double kMinStart = -800000.0;
inline constexpr double kMaxEnd = 1600000.0;
inline constexpr float kMaxInterval = 800000.0F;

using TypeList = std::array<std::int8_t, kMaxObservables>;
/// Antenna height, east and north eccentricity in metres.
using Hen = std::array<float, 3>;
/// Like printf. Every format ends in "%c" and the last value is the caller's terminator.
using MessageFunction = int (*)(const char* format, ...);

/// The 432 bytes at the start of a ".obs" file, in file order, and three values that reading derives.
/// Value-initialised, every byte is zero.
struct OBSERVATION_HEADER {
    FixedText<8> id_code;
    std::uint16_t record_length = 0;
    std::uint16_t version = 0;
    FixedText<20> receiver_type;
    FixedText<20> receiver_serial;
    FixedText<10> receiver_version;
    std::uint16_t num_channels = 0;  ///< also sets the capacity of an epoch record
    FixedText<5> point_number;
    FixedText<17> point_code;
    FixedText<16> point_info;
    Xyz position{};  ///< approximate; 0, 0, 0 while none was found
    Hen hen{};
    float geoid_height = 0;  ///< m
    std::int16_t gps_week = 0;
    double start = 0;                                 ///< first epoch, seconds of `gps_week`
    double end = 0;                                   ///< last epoch; beyond 604800 after the end of the week
    float interval = 0;                               ///< s
    std::array<std::uint16_t, MAX_OBS_SAT> tracks{};  ///< epochs that hold each satellite; element 0 is satellite 1
    FixedText<10> ref_file;
    std::uint16_t ref_sat = 0;
    float param_interval = 0;
    std::uint16_t num_code = 0;
    TypeList code_types{};
    std::uint16_t num_carrier = 0;
    TypeList carrier_types{};
    std::uint16_t num_doppler = 0;
    TypeList doppler_types{};
    std::int32_t l2_squared = 0;  ///< bit n - 1 for satellite n
    std::uint16_t ident = 0;
    std::array<std::int16_t, 6> antenna_correction{};
    FixedText<14> orig_filename;
    std::uint8_t elev_cutoff = 0;  ///< degrees
    std::uint8_t frequency = 0;
    FixedText<20> antenna_number;
    FixedText<20> antenna_type;
    std::int32_t crc = 0;  ///< neither computed nor tested
    FixedText<17> long_point_number;
    std::uint8_t gps_utc = 0;  ///< s; meaningful with kGpsUtcUsed
    std::array<char, 2> reserved{};
    std::array<char, 4> decode_pgm{};
    std::int32_t decode_time = 0;  ///< seconds since 1970-01-01 00:00 UTC

    // Not stored in the file.
    Xyz marker_xyz{};   ///< the point database's position when it is within 2 km of `position`, else `position`
    Xyz antenna_xyz{};  ///< `marker_xyz` moved by `hen`
    bool pos_from_pointdb = false;

    [[nodiscard]] bool write(std::FILE* file) const;

    /// False for a short header, and for one that counts more observables than its lists hold.
    [[nodiscard]] bool read(std::FILE* file);

    /// Whether the header is plausible enough to read its file. Each finding goes to `message`, if there is one.
    bool validate(MessageFunction message = nullptr, int terminator = '\n') const;

    /// Sets the three lists and their counts.
    void set_observables(std::initializer_list<ObservableType> codes, std::initializer_list<ObservableType> carriers,
                         std::initializer_list<ObservableType> dopplers);

    ObservationMode mode() const { return static_cast<ObservationMode>(ident & kModeBits); }
    void set_mode(ObservationMode mode) { ident = static_cast<std::uint16_t>((ident & ~kModeBits) | mode); }

    bool operator==(const OBSERVATION_HEADER&) const = default;
};

/// A header with its identification, and with week, span and interval unset.
OBSERVATION_HEADER empty_header();

/// Finite, and from 5,300 km to 27,000 km from the centre of the Earth.
bool is_valid_position(const Xyz& position);
/// Finite, and at most 10,000 km long.
bool is_valid_eccentricity(const Hen& hen);

/// The most epochs that a satellite of a valid header is tracked in, by its span and interval.
double max_tracks(const OBSERVATION_HEADER& header);

struct StationName {
    std::string name;
    bool is_long = false;  ///< taken from `long_point_number`, because `point_number` is empty
};

StationName station_name(const OBSERVATION_HEADER& header);

/// The position of `type` in a list; failing that, of its partner (C/A with P1, P2 with P1-P2).
std::optional<int> find_type_index(int type, std::span<const std::int8_t> types);

}  // namespace obs
