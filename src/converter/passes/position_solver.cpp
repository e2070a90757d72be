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

bool CPositionSolver::Bancroft(const CConversionData& data) {
    usable = CSatSelection().SelectUsable(data);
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

std::optional<std::array<double, 4>> CPositionSolver::adjust() const {
    CLeastSquare adjustment(kUnknowns);
    CVector row(kUnknowns);
    for (const int i : used) {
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
    return std::array{x[0], x[1], x[2], x[3]};
}

bool CPositionSolver::Iterate(const CConversionData& data) {
    CSatSelection selection;
    usable = selection.SelectUsable(data);
    time = data.epoch_time;
    CSatPosition::ComputeAll(sat_positions, time, data.ephemerides, usable);
    CSatAzEl::ComputeAll(azel, position, sat_positions, usable);
    CSatAtmosphere::ComputeAll(atmosphere, time, position, azel, data.iono_utc, usable);
    CSatMeasurement::ComputeAll(measurements, time, data.current, sat_positions, azel, atmosphere, usable);
    if (usable.GetCount() < kUnknowns) return false;
    align_ambiguities();

    CGeoPosition trial = position;
    for (int adjustments = 0; adjustments < kMaxAdjustments; ++adjustments) {
        if (adjustments > 0) CSatAzEl::ComputeAll(azel, trial, sat_positions, usable);
        used = selection.SelectAboveElevationMask(azel);
        const std::optional<std::array<double, 4>> solution = adjust();
        if (!solution) return false;

        const auto [north, east, up, clock_term] = *solution;
        trial.ShiftNEU(north, east, up);
        if (std::max({std::abs(north), std::abs(east), std::abs(up)}) <= kSettled) {
            position = trial;
            clock = clock_term / K::c;
            return solved_before_ = true;
        }
    }
    return false;
}

bool CPositionSolver::Solve(const CConversionData& data) {
    if (solved_before_ && Iterate(data)) return true;
    const CGeoPosition last = position;
    if (Bancroft(data) && Iterate(data)) return true;
    position = last;
    return false;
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
