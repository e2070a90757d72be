/*
 * Simulates a standing receiver under a broadcast constellation. For each epoch it picks the
 * satellites to track, traces each signal back to the moment it was sent, and derives code, phase,
 * Doppler and signal strength from that one path, so the values agree with each other. Single
 * epochs can be computed in any order, as nothing is stored between calls. Which orbits are new
 * depends on the epochs before, so only the walk over the whole scenario, which keeps that record
 * in local variables, fills them in.
 */
#include "support/sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace support {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kMaskDeg = 10;
constexpr double kIssueSpan = 7200;  // s

double dot(const Vector3& a, const Vector3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector3 minus(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

}  // namespace

Sky::Sky(const Scenario& scenario) : scenario_(scenario) {
    constexpr double kEquatorialRadius = 6378137;
    constexpr double kAxisRatio = 1 - 1 / 298.257223563;
    const double latitude = scenario.latitude_deg * kDegree;
    const double longitude = scenario.longitude_deg * kDegree;
    up_ = {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
    north_ = {-up_[2] * std::cos(longitude), -up_[2] * std::sin(longitude), std::cos(latitude)};
    east_ = {-std::sin(longitude), std::cos(longitude), 0};
    // The radius of curvature across the meridian, from the axis ratio. The polar component of the
    // position needs it scaled by that ratio squared, because the ellipsoid is flattened.
    const double normal = kEquatorialRadius / std::hypot(std::cos(latitude), kAxisRatio * std::sin(latitude));
    position_ = {(normal + scenario.height_m) * up_[0], (normal + scenario.height_m) * up_[1],
                 (normal * kAxisRatio * kAxisRatio + scenario.height_m) * up_[2]};
}

// Inverts `time_of`, trying the lone epochs first. With a stretch of 10, an interval of 5 s and a
// pause of 60 s the period is 110 s: 108 s after the survey start, (108 + 2.5) / 110 gives stretch
// 1 and -2 / 5 rounds to 0, so the epoch is 10. At 60 s the place in the stretch would be 12,
// which lies in the pause and gives -1.
int Sky::index_at(double time) const {
    for (int index = 0; index < std::min(scenario_.lone, scenario_.epochs); ++index) {
        if (std::abs(time - time_of(index)) < scenario_.interval / 2) return index;
    }
    const double since = time - survey_start();
    const int stretch = scenario_.stretch > 0 ? scenario_.stretch : scenario_.epochs;
    const double period = stretch * scenario_.interval + (scenario_.stretch > 0 ? scenario_.pause : 0);
    const double stretches = std::floor((since + scenario_.interval / 2) / period);
    const double within = std::round((since - stretches * period) / scenario_.interval);
    if (!(stretches >= 0 && within >= 0 && within < stretch)) return -1;
    const double index = scenario_.lone + stretches * stretch + within;
    return index < scenario_.epochs ? static_cast<int>(index) : -1;
}

double Sky::clock_at(double time) const {
    return scenario_.clock_offset + scenario_.clock_drift * (time - scenario_.start);
}

// The weeks may differ, as with an orbit issued before the week turned, so they are part of the
// difference.
double Sky::since_toe(const Orbit& orbit, double time) const {
    return time - ((orbit.week - scenario_.week) * kWeek + orbit.toe);
}

// Solves for the flight time by iteration, since the range depends on when the signal left and
// that depends on the range. The first guess of 23,000 km is about 77 ms. Each pass also turns the
// satellite's position by the Earth's rotation during the flight, into the frame that holds at
// reception.
Sky::Path Sky::trace(const Orbit& orbit, double time) const {
    const double received = since_toe(orbit, time) - clock_at(time);
    Path path{{}, 2.3e7, 0};
    for (int i = 0; i < 3; ++i) {
        const double flight = path.range / kLightSpeed;
        const Orbit::State state = orbit.state(received - flight);
        const double turn = kEarthSpin * flight;
        const auto [x, y, z] = state.position;
        path.sight =
            minus({x * std::cos(turn) + y * std::sin(turn), y * std::cos(turn) - x * std::sin(turn), z}, position_);
        path.range = std::sqrt(dot(path.sight, path.sight));
        path.satellite_clock = state.clock;
    }
    return path;
}

double Sky::elevation_deg(const Vector3& sight) const {
    return std::asin(dot(sight, up_) / std::sqrt(dot(sight, sight))) / kDegree;
}

Signal Sky::observe(const Orbit& orbit, double time) const {
    constexpr double kStep = 1.0 / 256;  // s, for the rate
    const auto pseudorange = [this](const Path& path, double at) {
        return path.range + kLightSpeed * (clock_at(at) - path.satellite_clock);
    };
    const Path path = trace(orbit, time);
    const double common = pseudorange(path, time);
    // The difference is taken on the pseudorange, not the range, so the Doppler includes the drift
    // of both clocks.
    const double rate = (pseudorange(trace(orbit, time + kStep), time + kStep) - common) / kStep;

    Signal signal;
    signal.prn = orbit.prn;
    signal.range = path.range;
    signal.satellite_clock = path.satellite_clock;
    signal.elevation_deg = elevation_deg(path.sight);
    // Negating both components and adding 180 moves the range of atan2 to 0 to 360: due east gives
    // -90 + 180 = 90.
    signal.azimuth_deg = 180 + std::atan2(-dot(path.sight, east_), -dot(path.sight, north_)) / kDegree;
    // The floor of 1 degree keeps the sine from reaching zero or turning negative for a satellite
    // at or below the horizon.
    const double troposphere = scenario_.troposphere_m / std::sin(std::max(signal.elevation_deg, 1.0) * kDegree);
    for (const Band band : {kL1, kL2}) {
        // The delay grows with the inverse square of the frequency: 1 on L1, about 1.647 on L2.
        const double dispersion = std::pow(kFrequency[kL1] / kFrequency[band], 2);
        const double ionosphere = (3 + 0.02 * orbit.prn) * dispersion;
        const int ambiguity = 3 * orbit.prn - 20 * band;
        signal.code[band] = common + troposphere + ionosphere + kLightSpeed * orbit.tgd * dispersion;
        // The ionosphere delays the code but advances the phase, hence the opposite sign. The
        // ambiguity is a whole number per satellite and band: satellite 5 has 15 on L1 and -5 on
        // L2.
        signal.carrier[band] = (common + troposphere - ionosphere) / kWavelength[band] + ambiguity;
        signal.doppler[band] = -rate / kWavelength[band];
        signal.snr[band] = 36 - 6 * band + 14 * std::sin(signal.elevation_deg * kDegree);
    }
    return signal;
}

std::vector<Orbit> Sky::constellation(double time) const {
    std::vector<Orbit> all;
    for (int prn = 1; prn <= kConstellationSize; ++prn) all.push_back(orbit(prn, time));
    return all;
}

// Sorts by falling elevation to keep the highest, then by number for the order of the signals. The
// lookup by number minus one needs `constellation` to be complete and in order, as the method of
// that name builds it.
std::vector<Orbit> Sky::tracked(const std::vector<Orbit>& constellation, double time) const {
    std::vector<std::pair<double, int>> visible;
    for (const Orbit& orbit : constellation) {
        const double elevation = elevation_deg(minus(orbit.state(since_toe(orbit, time)).position, position_));
        if (elevation > kMaskDeg) visible.emplace_back(elevation, orbit.prn);
    }
    std::sort(visible.rbegin(), visible.rend());
    visible.resize(std::min<std::size_t>(visible.size(), scenario_.channels));
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

    std::vector<Orbit> chosen;
    for (const auto& satellite : visible) chosen.push_back(constellation[satellite.second - 1]);
    return chosen;
}

SkyEpoch Sky::epoch(int index) const {
    return epoch(index, tracked(constellation(time_of(index)), time_of(index)));
}

SkyEpoch Sky::epoch(int index, const std::vector<Orbit>& tracked) const {
    SkyEpoch result;
    result.index = index;
    const double time = time_of(index);
    // Only the recorded time is shifted; clock and signals below still use the true one.
    result.time = index == scenario_.stray ? time + scenario_.stray_error : time;
    const double weeks_on = std::floor(result.time / kWeek);
    result.week = scenario_.week + static_cast<int>(weeks_on);
    result.seconds = result.time - weeks_on * kWeek;
    result.clock = clock_at(time);
    for (const Orbit& orbit : tracked) result.signals.push_back(observe(orbit, time));
    return result;
}

void Sky::for_each_epoch(const std::function<void(const SkyEpoch&)>& visit) const {
    std::vector<Orbit> all;
    std::array<bool, kConstellationSize + 1> brought{};
    int issues = 0;              // brought so far
    std::vector<Orbit> waiting;  // for the receiver to collect them after a pause
    int restart_at = -1;         // the epoch that brings them
    for (int index = 0; index < scenario_.epochs; ++index) {
        const double time = time_of(index);
        // Satellite 1 stands for all: when its toe or week changes, the whole set is rebuilt and
        // each satellite in use counts as not yet brought.
        if (all.empty() || orbit(1, time).toe != all.front().toe || orbit(1, time).week != all.front().week) {
            all = constellation(time);
            brought = {};
        }
        const std::vector<Orbit> in_use = tracked(all, time);
        SkyEpoch next = epoch(index, in_use);
        // These come ahead of the current orbits and are neither counted in `issues` nor marked in
        // `brought`, so they do not shift the number of the withheld orbit.
        for (int stale = 0; index == 0 && stale < scenario_.stale_orbits && stale < std::ssize(in_use); ++stale) {
            next.new_orbits.push_back(orbit(in_use[stale].prn, time - kWeek + stale * kIssueSpan));
        }
        for (const Orbit& orbit : in_use) {
            // Marks the satellite even if its orbit is then withheld, so no later epoch brings
            // that issue after all.
            if (std::exchange(brought[orbit.prn], true)) continue;
            if (issues++ != scenario_.withheld_orbit) next.new_orbits.push_back(orbit);
        }
        // A receiver that starts again after a pause has collected no orbit yet.
        const int on = index - scenario_.lone;
        const bool restarts = scenario_.stretch > 0 && on > 0 && on % scenario_.stretch == 0;
        // With a stretch of 40 and a delay of 3, epoch 40 sets this to 43: epochs 40 to 42 hand
        // their orbits to `waiting`, and epoch 43 brings those first, then its own. With a delay
        // of 0 nothing is held back.
        if (restarts) restart_at = index + scenario_.orbits_after_restart;
        if (index < restart_at) {
            waiting.insert(waiting.end(), next.new_orbits.begin(), next.new_orbits.end());
            next.new_orbits.clear();
        } else if (index == restart_at) {
            next.new_orbits.insert(next.new_orbits.begin(), waiting.begin(), waiting.end());
            waiting.clear();
        }
        visit(next);
    }
}

std::vector<Orbit> Sky::orbits() const {
    std::vector<Orbit> all;
    for_each_epoch(
        [&](const SkyEpoch& next) { all.insert(all.end(), next.new_orbits.begin(), next.new_orbits.end()); });
    return all;
}

}  // namespace support
