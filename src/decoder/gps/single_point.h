#pragma once

#include <array>
#include <span>

#include "decoder/gps/gps_epoch.h"
#include "decoder/gps/seq_approx.h"
#include "obs/records.h"

namespace decoder {

namespace DecoderTools {

/// More than 3,000 km and less than 30,000 km from the centre of the Earth.
bool position_plausible(const obs::Xyz& position);

}  // namespace DecoderTools

/// The most satellites that one solution takes.
inline constexpr std::size_t MAX_VISIBLE_SAT = 12;

struct PointSolution {
    obs::Xyz position{};
    double clock = 0;            ///< offset of the receiver's clock, m
    double scatter = 0;          ///< root mean square of the pseudoranges' residuals, m; 0 without redundancy
    std::size_t satellites = 0;  ///< that the fix took
    /// The places, among the satellites given, of those whose pseudoranges the fix leaves the largest residuals,
    /// largest first; the count of the satellites given where there is no such one.
    std::array<std::size_t, 2> worst{MAX_VISIBLE_SAT, MAX_VISIBLE_SAT};
};

/// Position and receiver clock from the pseudoranges of one epoch and `ephemeris_table`, without atmosphere.
class SingleProc : public SeqApprox {
public:
    // What `solve` gives in place of a figure.
    static constexpr double kNotConverged = 1000;
    static constexpr double kTooFewSatellites = 1001;

    SingleProc() : SeqApprox(kUnknowns) {}

    /// Gives the geometric dilution of precision. `pseudoranges` are in metres, one for each of at most 12
    /// satellites. The Earth's centre will do for `start`.
    double solve(const GpsEpoch& time, std::span<const int> satellites, std::span<const double> pseudoranges,
                 const obs::Xyz& start, PointSolution& out) {
        return solve_with_ranges(time, satellites, pseudoranges, start, out, {});
    }

    /// Also puts the computed range of each satellite used into `ranges`, at its place in `satellites`.
    double solve_with_ranges(const GpsEpoch& time, std::span<const int> satellites,
                             std::span<const double> pseudoranges, const obs::Xyz& start, PointSolution& out,
                             std::span<double> ranges);

private:
    static constexpr int kUnknowns = 4;
};

/// Finds the approximate position of a header from an epoch.
class ApproxPosition {
public:
    /// Solves with the first code of the first 12 usable satellites: those with an ephemeris whose first flag byte
    /// is not `kNoPhase`. A fix that is plausible and has a dilution below 100 becomes the header's position;
    /// otherwise the result is false and nothing changes. When the fix from all of them fails or scatters by
    /// kilometres, each is left out in turn, so that one damaged orbit or clock cannot cost every fix; the fit that
    /// scatters least then stands, one that can scatter at all before one of four satellites, which matches their
    /// ranges whatever they hold. A fix that settles with a scatter of more than 100 m, which intact pseudoranges do
    /// not hold, gives way to the fit without one of the two satellites that it fits worst where that scatters a
    /// sixth as much: a wrong orbit or clock pulls it some tens of metres away. Any other fix stands as it is.
    bool from_epoch(const obs::ObsRecord& epoch, obs::OBSERVATION_HEADER& header) {
        return from_epoch_ranges(epoch, header, {});
    }

    /// Also puts the computed range of each satellite used into `ranges`, at its place among the epoch's slots.
    bool from_epoch_ranges(const obs::ObsRecord& epoch, obs::OBSERVATION_HEADER& header, std::span<double> ranges);

    /// The receiver's clock offset at the last accepted fix, in metres.
    double clock() const { return clock_; }

private:
    struct Attempt {
        PointSolution fix;
        double dilution = SingleProc::kTooFewSatellites;
        std::array<double, MAX_VISIBLE_SAT> ranges{};
    };

    /// Solves without the satellite at `left_out`, if that is one of them.
    Attempt solve(const GpsEpoch& time, std::span<const int> satellites, std::span<const double> pseudoranges,
                  const obs::Xyz& start, std::size_t left_out);

    SingleProc solver_;
    double clock_ = 0;
};

}  // namespace decoder
