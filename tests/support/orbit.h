#pragma once

#include <array>
#include <string>

/// A GPS constellation for tests. It is written from IS-GPS-200 and shares no code with what it tests.
namespace support {

using Vector3 = std::array<double, 3>;

inline constexpr double kLightSpeed = 299792458.0;     ///< m/s
inline constexpr double kWeek = 604800.0;              ///< s
inline constexpr double kEarthSpin = 7.2921151467e-5;  ///< rad/s
inline constexpr int kConstellationSize = 32;

/// A satellite's almanac as it is broadcast: angles in semicircles.
struct Almanac {
    int prn = 0;
    int week = 0;
    int health = 0;
    double toa = 0;
    double e = 0;
    double inclination = 0;  ///< the whole of it
    double omega_dot = 0;
    double sqrt_a = 0;
    double omega0 = 0;
    double omega = 0;
    double m0 = 0;
    double af0 = 0;
    double af1 = 0;

    /// Words 3 to 10 without parity: 24 bytes.
    std::string page() const;
};

/// One issue of a satellite's ephemeris. Angles are in radians, and every value is one that the navigation message
/// can carry exactly.
struct Orbit {
    int prn = 0;
    int week = 0;  ///< the whole number, of `toe` and `toc`
    /// Its sending begins in the week before that of `toe`, and subframe 1 numbers the week of sending.
    bool is_sent_the_week_before = false;
    double sent = 0;  ///< s of the week of sending, when its sending begins and a receiver records it
    int iode = 0;     ///< also the IODC
    int ura = 0;
    int health = 0;
    int l2_codes = 0;
    double toc = 0;
    double af0 = 0;
    double af1 = 0;
    double af2 = 0;
    double tgd = 0;
    double toe = 0;
    double sqrt_a = 0;
    double e = 0;
    double m0 = 0;
    double delta_n = 0;
    double omega = 0;
    double omega0 = 0;
    double omega_dot = 0;
    double i0 = 0;
    double idot = 0;
    double cuc = 0;
    double cus = 0;
    double crc = 0;
    double crs = 0;
    double cic = 0;
    double cis = 0;

    struct State {
        Vector3 position;  ///< Earth-fixed, m
        double clock;      ///< s, with the relativistic term and without the group delay
    };
    /// At `since_toe` seconds after `toe`.
    State state(double since_toe) const;

    /// What a record that states a time beside the subframes gives: when the orbit was sent, or its week and `toe`.
    bool record_states_toe = false;

    int sent_week() const { return is_sent_the_week_before ? week - 1 : week; }
    int stated_week() const { return record_states_toe ? week : sent_week(); }
    /// What a record that states a week beside `toe` gives: the week of `toe`, but for an orbit of a week's very
    /// start the week in which it is sent, as receivers number it.
    int week_beside_toe() const { return toc == 0 ? sent_week() : week; }
    double stated_seconds() const { return record_states_toe ? toe : sent; }

    /// Words 3 to 10 of subframe 1, 2 or 3 without parity: 24 bytes.
    std::string subframe(int number) const;

    Almanac almanac() const;
};

/// The issue of satellite 1 to 32 that is on the air at `seconds` from the start of `week`.
///
/// A new issue comes every two hours, and continues the one before to a few decimetres. It is on the air from an hour
/// before its `toe` to an hour after, and `lead` seconds (0 to 3600) sooner than that. `toe` lies 1600 s before an
/// even hour, so without a lead the last issue of a week serves the first 2000 s of the next; with a lead above
/// 2000 s, the first issue of a week is sent in the week before. With `on_even_hours` it lies on one, and every
/// week's first issue, for second 0, is sent in the week before: from 23:00 on Saturday, and with a lead of 3600 s
/// from 22:00, as the satellites send it.
Orbit broadcast_orbit(int prn, int week, double seconds, double lead = 0, bool on_even_hours = false);

}  // namespace support
