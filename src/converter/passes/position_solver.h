#pragma once

#include <optional>

#include "converter/passes/conversion_data.h"
#include "converter/passes/sat_measurement.h"

namespace converter {

struct CSatSelection {
    /// The satellites of the current epoch that are locked, strong enough and have an ephemeris.
    CSet SelectUsable(const CConversionData& data);
    /// Those of them that stand at least 5 degrees high.
    CSet SelectAboveElevationMask(const PerSatellite<CSatAzEl>& directions);

    CSet usable;
    CSet above_mask;
};

/// The receiver's position and clock offset from the C/A codes of the current epoch.
/// A singular geometry or a value that is not finite is an epoch without a solution.
class CPositionSolver {
public:
    /// Sets `position`, and nothing else of the solution, from no earlier knowledge.
    bool Bancroft(const CConversionData& data);

    /// Least squares from `position`, which stays as it was on failure. On success all members hold for the epoch.
    /// When the usable satellites do not settle, each is left out in turn: one whose orbit or clock is damaged keeps
    /// the others from settling, and costs only itself. Only a solution whose satellites overdetermine it and agree
    /// may then stand. A solution that settles with a scatter of more than 30 m, which intact pseudoranges do not
    /// hold, gives way to one without a satellite whose residuals are a sixth as large: a wrong orbit or clock pulls
    /// it away. Without such a one it fails, and waits for the last resort of `Solve`.
    bool Iterate(const CConversionData& data);

    /// Iterates from the last solution. Without one, or when that lies too far off, it starts from Bancroft's; when
    /// that fails too, from Bancroft's without each satellite in turn, as a damaged one throws it far off. Here too
    /// only a solution with agreeing redundant satellites may stand. Where there is none, the same steps are taken
    /// once more with every solution that settles, which then stands as the satellites give it: no intact epoch is
    /// lost for a check of their agreement.
    bool Solve(const CConversionData& data);

    void Reset();
    void SetPosition(const CGeoPosition& start);

    obs::Xyz xyz() const { return {position.x, position.y, position.z}; }

    int mode = 0;     ///< only mode 0 exists
    double time = 0;  ///< continuous GPS seconds
    CGeoPosition position;
    /// The receiver's clock offset in seconds. It starts between 0 and 0.1 and then runs on without a step.
    double clock = 0;
    PerSatellite<CSatPosition> sat_positions{};
    PerSatellite<CSatAzEl> azel{};
    PerSatellite<CSatAtmosphere> atmosphere{};
    PerSatellite<CSatMeasurement> measurements{};
    CSet usable;
    CSet used;  ///< in the last adjustment

private:
    struct Adjustment {
        std::array<double, 4> corrections;  ///< north, east, up and the clock term, in metres
        double unit_variance;               ///< m^2
    };

    struct Settled {
        CGeoPosition position;
        double clock_term;  ///< m
        CSet used;
        double unit_variance;  ///< m^2
    };

    /// The usable satellites but those left out.
    CSet select_usable(const CConversionData& data) const;
    bool solve_once(const CConversionData& data);
    bool solve_without_one(const CConversionData& data);
    /// Whether a solution's satellites are known to agree, or need not be.
    bool agree(const CSet& satellites, double unit_variance) const;
    /// Settles without the satellite whose absence leaves the others agreeing best.
    std::optional<Settled> settle_without_one();
    void align_ambiguities();
    std::optional<Adjustment> adjust(const CSet& satellites) const;
    /// Adjusts from `position` with those of `candidates` above the mask; `azel` holds what the last adjustment used.
    std::optional<Settled> settle(const CSet& candidates);

    bool solved_before_ = false;
    bool lenient_ = false;  ///< on the last resort, every solution that settles may stand
    CSet left_out_;
    double unit_variance_ = 0;  ///< of the last solution, m^2
};

}  // namespace converter
