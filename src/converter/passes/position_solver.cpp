#include "converter/passes/position_solver.h"

#include <algorithm>
#include <vector>

#include "converter/matrix/least_square.h"
#include "converter/orbit/fold.h"
#include "converter/orbit/gps_constants.h"
#include "converter/passes/bancroft.h"

namespace converter {
namespace {

using K = CGpsConstants;

constexpr int kUnknowns = 4;
constexpr int kMinSnr = 30;
constexpr double kElevationMask = 0.08726646259972;  // rad
/// A correction up to this ends the iteration, in metres.
constexpr double kSettled = 100;
constexpr int kMaxAdjustments = 3;
/// Leaving one satellite out tells which one is wrong only while the others still overdetermine the solution.
constexpr int kFewestToLeaveOneOut = kUnknowns + 2;
/// Pseudoranges scatter by some metres about a solution, and by a few tens where multipath and the atmosphere are at
/// their worst. Only a satellite whose orbit or clock is wrong makes them scatter more, even where they settle.
constexpr double kGrossUnitVariance = 900;  // m^2, of a scatter of 30 m
/// Leaving out the one wrong satellite, and only that one, cuts such a scatter to a sixth.
constexpr double kOneWrongSatelliteVarianceRatio = 36;

/// Whether the satellites of a solution are known to agree. Four of them fit exactly, whatever they hold.
bool is_confirmed(const CSet& used, double unit_variance) {
    return used.GetCount() > kUnknowns && unit_variance <= kGrossUnitVariance;
}

}  // namespace

CSet CSatSelection::SelectUsable(const CConversionData& data) {
    usable.Clear();
    for (int i = 0; i < kSatellites; ++i) {
        const CRawObsSat& sat = data.current.sats[i];
        if (sat.valid && sat.loss_of_lock == 0 && sat.snr >= kMinSnr && data.ephemerides[i].valid) usable.Add(i);
    }
    return usable;
}

CSet CSatSelection::SelectAboveElevationMask(const PerSatellite<CSatAzEl>& directions) {
    above_mask.Clear();
    for (const int i : usable) {
        if (directions[i].elevation >= kElevationMask) above_mask.Add(i);
    }
    return above_mask;
}

CSet CPositionSolver::select_usable(const CConversionData& data) const {
    return CSatSelection().SelectUsable(data) & ~left_out_;
}

bool CPositionSolver::Bancroft(const CConversionData& data) {
    usable = select_usable(data);
    if (usable.GetCount() < kUnknowns) return false;
    time = data.epoch_time;

    double largest = 0;
    for (const int i : usable) largest = std::max(largest, data.current.sats[i].obs[kC1]);
    std::vector<SpaceTime> rows;
    for (const int i : usable) {
        CSatPosition satellite;
        satellite.Compute(time, data.ephemerides[i]);
        double code = data.current.sats[i].obs[kC1];
        if (largest - code > kCodeWrap / 2) code += kCodeWrap;
        rows.push_back({satellite.x, satellite.y, satellite.z, (code * kSecondsPerCodeUnit + satellite.clock) * K::c});
    }

    const std::optional<obs::Xyz> found = bancroft_position(rows);
    if (found) position.SetXYZ((*found)[0], (*found)[1], (*found)[2]);
    return found.has_value();
}

/// Each pseudorange holds the clock offset modulo 0.1 s. Near a multiple of that the satellites would disagree by
/// 30,000 km, and the offset would step from one epoch to the next, which is no whole number of phase ambiguities.
void CPositionSolver::align_ambiguities() {
    constexpr double kAmbiguity = kCodeAmbiguity * K::c;
    const int first = usable.GetFirst();
    double clock_term = measurements[first].pr - azel[first].range;
    if (solved_before_) clock_term = fold_towards(clock_term, clock * K::c, kAmbiguity);
    for (const int i : usable) {
        measurements[i].pr = fold_towards(measurements[i].pr, azel[i].range + clock_term, kAmbiguity);
    }
}

std::optional<CPositionSolver::Adjustment> CPositionSolver::adjust(const CSet& satellites) const {
    CLeastSquare adjustment(kUnknowns);
    CVector row(kUnknowns);
    for (const int i : satellites) {
        row[0] = -azel[i].north;
        row[1] = -azel[i].east;
        row[2] = -azel[i].up;
        row[3] = 1;
        adjustment.AddObs(row, measurements[i].pr - azel[i].range, 1);
    }
    CVector x;
    CSymMat covariance;
    double unit_variance = 0;
    if (adjustment.Solve(x, covariance, unit_variance) != kMatrixOk || x.GetSize() != kUnknowns) return std::nullopt;
    if (!std::isfinite(x[0] + x[1] + x[2] + x[3])) return std::nullopt;
    return Adjustment{{x[0], x[1], x[2], x[3]}, unit_variance};
}

std::optional<CPositionSolver::Settled> CPositionSolver::settle(const CSet& candidates) {
    CSatSelection selection;
    selection.usable = candidates;
    CGeoPosition trial = position;
    for (int adjustments = 0; adjustments < kMaxAdjustments; ++adjustments) {
        CSatAzEl::ComputeAll(azel, trial, sat_positions, usable);
        const CSet above_mask = selection.SelectAboveElevationMask(azel);
        const std::optional<Adjustment> adjustment = adjust(above_mask);
        if (!adjustment) return std::nullopt;

        const auto [north, east, up, clock_term] = adjustment->corrections;
        trial.ShiftNEU(north, east, up);
        if (std::max({std::abs(north), std::abs(east), std::abs(up)}) <= kSettled) {
            return Settled{trial, clock_term, above_mask, adjustment->unit_variance};
        }
    }
    return std::nullopt;
}

bool CPositionSolver::Iterate(const CConversionData& data) {
    usable = select_usable(data);
    time = data.epoch_time;
    CSatPosition::ComputeAll(sat_positions, time, data.ephemerides, usable);
    CSatAzEl::ComputeAll(azel, position, sat_positions, usable);
    CSatAtmosphere::ComputeAll(atmosphere, time, position, azel, data.iono_utc, usable);
    CSatMeasurement::ComputeAll(measurements, time, data.current, sat_positions, azel, atmosphere, usable);
    if (usable.GetCount() < kUnknowns) return false;
    align_ambiguities();

    std::optional<Settled> settled = settle(usable);
    if (usable.GetCount() >= kFewestToLeaveOneOut) {
        if (!settled) {
            settled = settle_without_one();
        } else if (settled->unit_variance > kGrossUnitVariance && !lenient_) {
            // Unless one satellite alone kept them apart, the solution with all of them waits for the last resort.
            const std::optional<Settled> without = settle_without_one();
            const bool tells_one_wrong =
                without && without->unit_variance * kOneWrongSatelliteVarianceRatio < settled->unit_variance;
            settled = tells_one_wrong ? without : std::nullopt;
        }
    }
    if (!settled) return false;
    position = settled->position;
    clock = settled->clock_term / K::c;
    used = settled->used;
    unit_variance_ = settled->unit_variance;
    return solved_before_ = true;
}

bool CPositionSolver::agree(const CSet& satellites, double unit_variance) const {
    return lenient_ || is_confirmed(satellites, unit_variance);
}

std::optional<CPositionSolver::Settled> CPositionSolver::settle_without_one() {
    std::optional<int> best;
    double least_variance = 0;
    for (const int left_out : usable) {
        const std::optional<Settled> without = settle(usable - left_out);
        if (without && agree(without->used, without->unit_variance) &&
            (!best || without->unit_variance < least_variance)) {
            best = left_out;
            least_variance = without->unit_variance;
        }
    }
    // Once more, so that `azel` is that of the solution.
    return best ? settle(usable - *best) : std::nullopt;
}

bool CPositionSolver::Solve(const CConversionData& data) {
    if (solve_once(data)) return true;
    // Where no satellites agree, the epoch keeps the solution that they give: without one, it would not be written.
    lenient_ = true;
    const bool solved = solve_once(data);
    lenient_ = false;
    return solved;
}

bool CPositionSolver::solve_once(const CConversionData& data) {
    if (solved_before_ && Iterate(data)) return true;
    const CGeoPosition last = position;
    if (Bancroft(data) && Iterate(data)) return true;
    position = last;
    return solve_without_one(data);
}

bool CPositionSolver::solve_without_one(const CConversionData& data) {
    const CGeoPosition last = position;
    const CSet candidates = select_usable(data);
    if (candidates.GetCount() < kFewestToLeaveOneOut) return false;
    std::optional<int> best;
    double least_variance = 0;
    for (const int satellite : candidates) {
        left_out_ = CSet().Add(satellite);
        position = last;
        if (Bancroft(data) && Iterate(data) && agree(used, unit_variance_) &&
            (!best || unit_variance_ < least_variance)) {
            best = satellite;
            least_variance = unit_variance_;
        }
    }
    // Once more, so that every member is that of the solution.
    left_out_ = best ? CSet().Add(*best) : CSet();
    position = last;
    const bool solved = best && Bancroft(data) && Iterate(data);
    left_out_.Clear();
    if (!solved) position = last;
    return solved;
}

void CPositionSolver::Reset() {
    CSatMeasurement::ResetAll(measurements);
    used.Clear();
}

void CPositionSolver::SetPosition(const CGeoPosition& start) {
    Reset();
    position = start;
}

}  // namespace converter
