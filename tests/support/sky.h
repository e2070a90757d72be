#pragma once

#include <array>
#include <functional>
#include <vector>

#include "support/orbit.h"

namespace support {

/// Indexes the values of a Signal.
enum Band { kL1 = 0, kL2 = 1 };

inline constexpr std::array<double, 2> kFrequency = {1575.42e6, 1227.6e6};  ///< Hz
inline constexpr std::array<double, 2> kWavelength = {kLightSpeed / kFrequency[0], kLightSpeed / kFrequency[1]};  ///< m

/// A receiver that stands still, and when it records.
struct Scenario {
    int week = 950;         ///< in March 1998: one that every format can date
    double start = 388800;  ///< seconds of `week`, by the receiver's clock
    double interval = 5;    ///< s
    int epochs = 120;
    int channels = 9;  ///< of more satellites above 10 degrees, the highest are tracked
    double latitude_deg = 48.25;
    double longitude_deg = 11.625;
    double height_m = 520.5;     ///< above the WGS-84 ellipsoid
    double clock_offset = 4e-5;  ///< of the receiver at `start`, s
    double clock_drift = 2e-9;   ///< s/s
    double troposphere_m = 0;    ///< its delay at the zenith
    double orbit_lead = 0;       ///< s that each issue of an orbit comes on the air sooner; see `broadcast_orbit`
    /// After every `stretch` epochs the receiver pauses for `pause` seconds more; 0 records without a pause.
    int stretch = 0;
    double pause = 0;
    /// The epoch whose time the receiver records `stray_error` seconds off; its values are those of its true time.
    int stray = -1;
    double stray_error = 0;
    /// The orbit that no epoch brings, counting from 0 in the order that epochs bring them; -1 for none. A recording
    /// then lacks just that ephemeris record, and so shows where the record stands in it.
    int withheld_orbit = -1;
    /// The first `lone` epochs come `lone_interval` apart, and the epochs after them `lone_interval` after the last.
    int lone = 0;
    double lone_interval = 0;
    /// So many orbits of a week before the first epoch, two hours apart, come before the first epoch's, as a receiver
    /// writes the orbits that it still holds when a session starts.
    int stale_orbits = 0;
    /// Orbits whose toes lie on the even hours, so that each week's first has a toe and a toc of 0; see
    /// `broadcast_orbit`.
    bool toes_on_even_hours = false;
    /// Records that state a time beside an orbit's subframes give the week and `toe`, not when it was sent.
    bool records_state_toe = false;
    /// After each pause the orbits that the new stretch brings reach the log only with its epoch of this number,
    /// counting from 0, as a receiver that starts again records epochs before it has collected subframes 1 to 3.
    int orbits_after_restart = 0;
};

/// What a perfect receiver measures of one satellite, with the signs of RINEX: the phase grows with the range, and
/// the Doppler shift is positive while it shrinks. There is a little ionosphere and no noise.
struct Signal {
    int prn = 0;
    std::array<double, 2> code{};     ///< m
    std::array<double, 2> carrier{};  ///< cycles, within 200 of the code
    std::array<double, 2> doppler{};  ///< Hz
    std::array<double, 2> snr{};      ///< dB-Hz, 30 to 50
    double range = 0;                 ///< the geometric one, m
    double satellite_clock = 0;       ///< s
    double elevation_deg = 0;
    double azimuth_deg = 0;  ///< 0 to 360
};

struct SkyEpoch {
    int index = 0;
    double time = 0;     ///< seconds from the start of the scenario's week, running on beyond its end
    int week = 0;        ///< the week that the epoch falls in
    double seconds = 0;  ///< of that week
    /// These three are as the receiver records them; only a stray epoch's differ from its true time.
    double clock = 0;               ///< the receiver's offset, s
    std::vector<Signal> signals;    ///< in the order of their numbers
    std::vector<Orbit> new_orbits;  ///< from `for_each_epoch`: those in use that no earlier epoch brought
};

/// Works out what the receiver of a scenario sees, an epoch at a time, so a recording may be of any length.
class Sky {
public:
    explicit Sky(const Scenario& scenario = {});

    const Scenario& scenario() const { return scenario_; }

    /// The receiver's, Earth-fixed, in metres.
    const Vector3& position() const { return position_; }

    /// Times are by the receiver's clock, and count from the start of the scenario's week.
    double time_of(int index) const {
        if (index < scenario_.lone) return scenario_.start + index * scenario_.lone_interval;
        const int on = index - scenario_.lone;
        const int pauses = scenario_.stretch > 0 ? on / scenario_.stretch : 0;
        return survey_start() + on * scenario_.interval + pauses * scenario_.pause;
    }
    double end() const { return time_of(scenario_.epochs - 1); }
    /// The epoch nearest to `time`, which may not be its time; -1 for none.
    int index_at(double time) const;
    double clock_at(double time) const;
    Orbit orbit(int prn, double time) const {
        Orbit o = broadcast_orbit(prn, scenario_.week, time, scenario_.orbit_lead, scenario_.toes_on_even_hours);
        o.record_states_toe = scenario_.records_state_toe;
        return o;
    }
    Signal observe(int prn, double time) const { return observe(orbit(prn, time), time); }

    SkyEpoch epoch(int index) const;
    void for_each_epoch(const std::function<void(const SkyEpoch&)>& visit) const;

    /// The `new_orbits` of all epochs, for a format that keeps them in a file of their own.
    std::vector<Orbit> orbits() const;

private:
    struct Path {
        Vector3 sight;  ///< from the receiver to where the signal was sent
        double range;
        double satellite_clock;
    };

    /// The time of the first epoch after the lone ones.
    double survey_start() const { return scenario_.start + scenario_.lone * scenario_.lone_interval; }
    double since_toe(const Orbit& orbit, double time) const;
    Path trace(const Orbit& orbit, double time) const;
    double elevation_deg(const Vector3& sight) const;
    Signal observe(const Orbit& orbit, double time) const;
    std::vector<Orbit> tracked(const std::vector<Orbit>& constellation, double time) const;
    std::vector<Orbit> constellation(double time) const;
    SkyEpoch epoch(int index, const std::vector<Orbit>& tracked) const;

    Scenario scenario_;
    Vector3 position_;
    Vector3 east_;
    Vector3 north_;
    Vector3 up_;
};

}  // namespace support
