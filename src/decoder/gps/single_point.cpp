#include "decoder/gps/single_point.h"

#include <array>
#include <cmath>

#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/satellite_range.h"

namespace decoder {
namespace {

constexpr int kMaxIterations = 20;
constexpr double kConvergedStepSquared = 50;  // m^2
constexpr double kMaxDilution = 100;

}  // namespace

bool DecoderTools::position_plausible(const obs::Xyz& position) {
    const double radius = obs::norm(position);
    return radius > 3e6 && radius < 3e7;
}

double SingleProc::solve_with_ranges(const GpsEpoch& time, std::span<const int> satellites,
                                     std::span<const double> pseudoranges, const obs::Xyz& start, PointSolution& out,
                                     std::span<double> ranges) {
    require(satellites.size() <= MAX_VISIBLE_SAT, "nsat <= MAX_VISIBLE_SAT");
    require(pseudoranges.size() >= satellites.size(), "a pseudorange for each satellite");
    out = {start, 0};
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        reset();
        for (std::size_t i = 0; i < satellites.size(); ++i) {
            if (ephemeris_table.find(satellites[i], time) == nullptr) continue;
            const auto seen = transmit_range_corrected(pseudoranges[i], out.position, satellites[i], time);
            // A term of exactly zero marks an entry whose clock or orbit has not arrived.
            if (!seen || seen->clock_offset == 0 || seen->relativistic == 0) continue;
            std::array<double, kUnknowns> coefficients{0, 0, 0, 1};
            for (int k = 0; k < 3; ++k) coefficients[k] = (out.position[k] - seen->position[k]) / seen->range;
            const double misclosure =
                pseudoranges[i] - seen->range + (seen->clock_offset + seen->relativistic) * kSpeedOfLight;
            if (add_observation(misclosure, coefficients, 1, false) && i < ranges.size()) ranges[i] = seen->range;
        }
        if (observations() < kUnknowns) return kTooFewSatellites;

        std::array<double, kUnknowns> step;
        solution(step);
        for (int k = 0; k < 3; ++k) out.position[k] += step[k];
        if (step[0] * step[0] + step[1] * step[1] + step[2] * step[2] < kConvergedStepSquared) {
            out.clock = step[3];
            std::array<double, kUnknowns> diagonal;
            return std::sqrt(variances(diagonal));
        }
    }
    return kNotConverged;
}

bool ApproxPosition::from_epoch_ranges(const obs::ObsRecord& epoch, obs::OBSERVATION_HEADER& header,
                                       std::span<double> ranges) {
    const GpsEpoch time{header.gps_week, epoch.time};
    std::array<std::size_t, MAX_VISIBLE_SAT> places{};
    std::array<int, MAX_VISIBLE_SAT> satellites{};
    std::array<double, MAX_VISIBLE_SAT> pseudoranges{};
    std::size_t count = 0;
    for (std::size_t place = 0; place < epoch.slots.size() && count < MAX_VISIBLE_SAT; ++place) {
        const obs::ObsSlot& slot = epoch.slots[place];
        // A code of 0 is no measurement, and would pull the fix thousands of kilometres away.
        if (slot.flags[0] == obs::kNoPhase || slot.code[0] == 0) continue;
        if (ephemeris_table.find(slot.satellite, time) == nullptr) continue;
        places[count] = place;
        satellites[count] = slot.satellite;
        pseudoranges[count++] = slot.code[0];
    }

    // From a damaged position the iteration would never recover.
    const obs::Xyz start = DecoderTools::position_plausible(header.position) ? header.position : obs::Xyz{};
    PointSolution fix;
    std::array<double, MAX_VISIBLE_SAT> computed{};
    const double dilution =
        solver_.solve_with_ranges(time, std::span(satellites).first(count), pseudoranges, start, fix, computed);
    if (!(dilution < kMaxDilution) || !DecoderTools::position_plausible(fix.position)) return false;

    for (std::size_t i = 0; i < count; ++i) {
        if (computed[i] != 0 && places[i] < ranges.size()) ranges[places[i]] = computed[i];
    }
    header.position = fix.position;
    clock_ = fix.clock;
    return true;
}

}  // namespace decoder
