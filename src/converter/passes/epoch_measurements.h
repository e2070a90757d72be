#pragma once

#include "converter/passes/position_solver.h"
#include "converter/rinex/observation.h"

namespace converter {

/// RINEX's signal strength, 1 to 9, of the receiver's signal-to-noise value.
std::uint8_t SignalStrengthFromSnr(std::uint8_t snr);

/// Turns the receiver's counters into pseudoranges and continuous phases, free of its clock offset and referred to
/// the epoch's time as the time of reception. One object serves one pass.
class MeasurementBuilder {
public:
    /// Fills `epoch` with the satellites that `solver` used for the current epoch of `data`.
    /// With `epoch.restart` every phase begins anew.
    void BuildEpochMeasurements(const CConversionData& data, const CPositionSolver& solver, CRinexEpoch& epoch);

private:
    /// One satellite's phase on one frequency, since its last loss of lock.
    class PhaseArc {
    public:
        /// The phase without the whole cycles that it had at the start of the arc, and without its counter's wraps.
        double follow(double phase, double code_cycles, double doppler, bool begins);

        /// False for a step in the code that no orbit explains. Following it would cost the arc all its digits.
        bool can_follow(double code_cycles) const;

    private:
        double removed_cycles_ = 0;
        double last_phase_ = 0;
        double last_code_cycles_ = 0;
    };

    struct Track {
        bool had_l1 = false;  ///< in the epoch built last
        bool had_l2 = false;
        PhaseArc l1;
        PhaseArc l2;
    };

    class Satellite;

    /// Learns the rate of the receiver's clock from the satellites whose Dopplers were derived over a span that tells
    /// it: such a Doppler, less the mean rate of the range that the orbit gives over the same span, is that rate.
    void learn_clock_rate(const CConversionData& data, const CPositionSolver& solver);

    PerSatellite<Track> tracks_{};
    double clock_rate_ = 0;  ///< Hz on L1, as last learnt
};

}  // namespace converter
