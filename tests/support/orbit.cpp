/*
 * Makes up a GPS constellation by formula, works out where its satellites are and packs its orbits
 * into navigation message bits. `broadcast_orbit` finds the issue for a time, takes the
 * satellite's lasting elements and carries the others forward to that issue's `toe`. Elements are
 * rounded with the same powers of two that `subframe` packs them with, so the bits and `state`
 * describe the same orbit. `almanac` rounds them again, more coarsely, for `page`. Nothing is
 * random: equal arguments give equal orbits.
 */
#include "support/orbit.h"

#include <cmath>
#include <numbers>

#include "support/packing.h"

namespace support {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGm = 3.986005e14;  // m^3/s^2
constexpr double kIssueSpan = 7200;  // s
// A multiple of 16 s, as `kIssueSpan` is, because `subframe` packs `toe` and `toc` in units of 2^4
// s.
constexpr double kToeBeforeHour = 1600;

double mean_motion(const Orbit& orbit) {
    return std::sqrt(kGm) / (orbit.sqrt_a * orbit.sqrt_a * orbit.sqrt_a) + orbit.delta_n;
}

/// The nearest multiple of 2^power.
double on_grid(double value, int power) {
    // With power -5, 250.03 becomes 8000.96 steps, is rounded to 8001 and comes back as 250.03125.
    return std::ldexp(std::round(std::ldexp(value, -power)), power);
}

/// The nearest multiple of 2^power semicircles, within half a turn.
double angle_on_grid(double radians, int power) {
    // The remainder brings 3.5 semicircles to -0.5. Without it, angles that grow with time would
    // outrun the signed 32-bit fields, which span -1 to 1 semicircle.
    return on_grid(std::remainder(radians / kPi, 2), power) * kPi;
}

/// A number from -1 to 1 that differs for each satellite and element.
double scatter(int prn, int element) {
    // Each quantity passes its own element number; if two shared one, they would rise and fall
    // together from satellite to satellite.
    return std::sin(12.9898 * prn + 78.233 * element);
}

/// The elements that stay the same from issue to issue.
Orbit lasting_elements(int prn) {
    Orbit o;
    o.prn = prn;
    o.ura = prn % 3;
    o.l2_codes = 1;
    // From 1 to 5 steps, positive for even satellites and negative for odd ones: satellite 8 gets
    // 4 steps and satellite 7 gets -3.
    o.tgd = std::ldexp(prn % 2 == 0 ? 1 + prn % 5 : -1 - prn % 5, -31);
    o.af1 = on_grid(4e-12 * scatter(prn, 1), -43);
    o.sqrt_a = on_grid(5153.65 + 0.1 * scatter(prn, 2), -19);
    o.e = on_grid(0.011 + 0.009 * scatter(prn, 3), -33);
    o.delta_n = angle_on_grid(4.5e-9 + 5e-10 * scatter(prn, 4), -43);
    o.omega = angle_on_grid(3 * scatter(prn, 5), -31);
    o.omega_dot = angle_on_grid(-8e-9 + 3e-10 * scatter(prn, 6), -43);
    o.idot = angle_on_grid(4e-10 * scatter(prn, 7), -43);
    o.cuc = on_grid(4e-6 * scatter(prn, 8), -29);
    o.cus = on_grid(9e-6 * scatter(prn, 9), -29);
    o.crc = on_grid(250 + 90 * scatter(prn, 10), -5);
    o.crs = on_grid(90 * scatter(prn, 11), -5);
    o.cic = on_grid(2e-7 * scatter(prn, 12), -29);
    o.cis = on_grid(2e-7 * scatter(prn, 13), -29);
    return o;
}

}  // namespace

Orbit broadcast_orbit(int prn, int week, double seconds, double lead, bool on_even_hours) {
    const double toe_before_hour = on_even_hours ? 0 : kToeBeforeHour;
    // Second 0 without a lead gives 1600 / 7200, which rounds to issue 0. Then `elapsed` is -1600,
    // `weeks_on` is -1 and `toe` is 603200 in the week before. With a lead of 3600 it is issue 1:
    // `toe` is 5600, and sending begins at -1600, which is second 603200 of the week before.
    const double issue = std::round((seconds + lead + toe_before_hour) / kIssueSpan);
    const double elapsed = issue * kIssueSpan - toe_before_hour;
    const double weeks_on = std::floor(elapsed / kWeek);
    const double sending = elapsed - kIssueSpan / 2 - lead;
    const double weeks_on_when_sent = std::floor(sending / kWeek);

    Orbit o = lasting_elements(prn);
    o.week = week + static_cast<int>(weeks_on);
    o.toc = o.toe = elapsed - weeks_on * kWeek;
    o.is_sent_the_week_before = weeks_on_when_sent < weeks_on;
    o.sent = sending - weeks_on_when_sent * kWeek;
    // Stays within 1 to 250, which fits the 8 bits of the message, and differs between
    // neighbouring issues.
    o.iode = 1 + (static_cast<int>(o.toe / kIssueSpan) + 5 * prn) % 250;

    // Six planes; the first two have six satellites and the others five.
    const int plane = (prn - 1) % 6;
    const int place = (prn - 1) / 6;
    // Satellite 14 is in plane 1 at place 2. Places are 60 degrees apart in the planes of six and
    // 72 in the planes of five.
    const double latitude = 2 * kPi * place / (plane < 2 ? 6 : 5) + 0.45 * plane;
    // `elapsed` runs on across the end of the week, unlike `toe`, so that issues on either side of
    // it continue one motion. The rates and `sqrt_a` are already rounded here, as `state` will use
    // them.
    o.m0 = angle_on_grid(latitude - o.omega + mean_motion(o) * elapsed, -31);
    // `state` takes off the Earth's turn since the start of the week of `toe`. The last term makes
    // up for the whole weeks between that start and the start of `week`.
    o.omega0 = angle_on_grid(plane * kPi / 3 + 0.3 + o.omega_dot * elapsed - kEarthSpin * kWeek * weeks_on, -31);
    o.i0 = angle_on_grid(0.96 + 0.015 * scatter(prn, 14) + o.idot * elapsed, -31);
    o.af0 = on_grid(3e-4 * scatter(prn, 15) + o.af1 * elapsed, -31);
    return o;
}

Orbit::State Orbit::state(double since_toe) const {
    const double mean_anomaly = m0 + mean_motion(*this) * since_toe;
    double anomaly = mean_anomaly;
    // Three steps are plenty for orbits this round: `lasting_elements` keeps `e` at 0.02 or below.
    for (int i = 0; i < 3; ++i) {  // Newton's method
        anomaly -= (anomaly - e * std::sin(anomaly) - mean_anomaly) / (1 - e * std::cos(anomaly));
    }
    const double phi = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(anomaly / 2)) + omega;
    const double c = std::cos(2 * phi);
    const double s = std::sin(2 * phi);
    const double u = phi + cuc * c + cus * s;
    const double r = sqrt_a * sqrt_a * (1 - e * std::cos(anomaly)) + crc * c + crs * s;
    const double i = i0 + idot * since_toe + cic * c + cis * s;
    // The Earth's turn counts from the start of the week of `toe`, so `since_toe` must be a plain
    // difference, negative before `toe` and not wrapped at the week's end.
    const double node = omega0 + omega_dot * since_toe - kEarthSpin * (toe + since_toe);

    const double along_node = r * std::cos(u);
    const double across_node = r * std::sin(u) * std::cos(i);
    const double relativistic = -2 * std::sqrt(kGm) * sqrt_a * e * std::sin(anomaly) / (kLightSpeed * kLightSpeed);
    const double since_toc = since_toe + toe - toc;
    return {{along_node * std::cos(node) - across_node * std::sin(node),
             along_node * std::sin(node) + across_node * std::cos(node), r * std::sin(u) * std::sin(i)},
            af0 + (af1 + af2 * since_toc) * since_toc + relativistic};
}

std::string Orbit::subframe(int number) const {
    BitPacker out;
    if (number == 1) {
        // Ten bits hold the week modulo 1024, so week 1030 goes out as 6. Each of the three
        // branches puts 190 bits, and the two left in the last byte stay zero.
        out.put(sent_week(), 10).put(l2_codes, 2).put(ura, 4).put(health, 6).put(0, 2).put(0, 88);
        out.scaled(tgd, 8, -31).put(iode, 8).scaled(toc, 16, 4);
        out.scaled(af2, 8, -55).scaled(af1, 16, -43).scaled(af0, 22, -31);
    } else if (number == 2) {
        out.put(iode, 8).scaled(crs, 16, -5).scaled(delta_n / kPi, 16, -43).scaled(m0 / kPi, 32, -31);
        out.scaled(cuc, 16, -29).scaled(e, 32, -33).scaled(cus, 16, -29).scaled(sqrt_a, 32, -19);
        out.scaled(toe, 16, 4).put(0, 6);
    } else {
        out.scaled(cic, 16, -29).scaled(omega0 / kPi, 32, -31).scaled(cis, 16, -29).scaled(i0 / kPi, 32, -31);
        out.scaled(crc, 16, -5).scaled(omega / kPi, 32, -31).scaled(omega_dot / kPi, 24, -43);
        out.put(iode, 8).scaled(idot / kPi, 14, -43);
    }
    return out.bytes();
}

Almanac Orbit::almanac() const {
    Almanac a;
    a.prn = prn;
    a.week = week;
    a.health = health;
    // A `toe` of 5600 gives a `toa` of 4096, and `m0` below is moved back by the 1504 s between
    // them.
    a.toa = std::floor(toe / 4096) * 4096;
    a.e = on_grid(e, -21);
    a.inclination = 0.3 + on_grid(i0 / kPi - 0.3, -19);
    a.omega_dot = on_grid(omega_dot / kPi, -38);
    a.sqrt_a = on_grid(sqrt_a, -11);
    a.omega0 = on_grid(omega0 / kPi, -23);
    a.omega = on_grid(omega / kPi, -23);
    a.m0 = on_grid(std::remainder((m0 + mean_motion(*this) * (a.toa - toe)) / kPi, 2), -23);
    a.af0 = on_grid(af0, -20);
    a.af1 = on_grid(af1, -38);
    return a;
}

std::string Almanac::page() const {
    // The clock offset has 11 bits, sent as the upper 8, then `af1`, then the lower 3. A value of
    // -5 is split into -1 and binary 011.
    const std::int64_t af0_bits = std::llround(std::ldexp(af0, 20));
    BitPacker out;
    out.put(1, 2).put(prn, 6).scaled(e, 16, -21).scaled(toa, 8, 12).scaled(inclination - 0.3, 16, -19);
    out.scaled(omega_dot, 16, -38).put(health, 8).scaled(sqrt_a, 24, -11);
    out.scaled(omega0, 24, -23).scaled(omega, 24, -23).scaled(m0, 24, -23);
    out.put(af0_bits >> 3, 8).scaled(af1, 11, -38).put(af0_bits, 3);
    return out.bytes();
}

}  // namespace support
