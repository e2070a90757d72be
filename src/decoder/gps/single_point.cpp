#include "decoder/gps/single_point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/satellite_range.h"

namespace decoder {
namespace {

constexpr int kMaxIterations = 20;
constexpr double kConvergedStepSquared = 50;  // m^2
constexpr double kMaxDilution = 100;
/// Pseudoranges without their atmosphere, and with selective availability, scatter by some tens of metres about a
/// fix; a satellite whose orbit or clock is damaged pulls them kilometres apart.
constexpr double kMostScatter = 1000;  // m
/// Leaving one satellite out says which one is wrong only while the rest still overdetermine the fix.
constexpr std::size_t kFewestToLeaveOneOut = 6;
/// Four satellites fit any pseudoranges exactly, so only a fit of more can show by its scatter that they agree.
constexpr std::size_t kFewestToJudge = 5;
/// Pseudoranges that no atmosphere model frees of its delays scatter by some metres about a fix, and by some tens
/// where the atmosphere is at its worst or a receiver dates its codes by their time of sending. Only an orbit or a
/// clock that is wrong makes them scatter more.
constexpr double kGrossScatter = 100;  // m
/// Leaving out the one wrong satellite, and only that one, cuts such a scatter by this much.
constexpr double kOneWrongSatelliteRatio = 6;

bool is_accepted(double dilution, const PointSolution& fix) {
    return dilution < kMaxDilution && DecoderTools::position_plausible(fix.position);
}

/// Root mean square of the residuals `misclosures - coefficients . step`, over the redundant observations, and the
/// indices of the largest, largest first; `misclosures.size()` where there are not so many.
template <std::size_t N, std::size_t Worst>
double scatter_of(std::span<const double> misclosures, std::span<const std::array<double, N>> coefficients,
                  const std::array<double, N>& step, std::array<std::size_t, Worst>& worst) {
    worst.fill(misclosures.size());
    if (misclosures.size() <= N) return 0;
    std::array<double, Worst> largest{};
    double sum = 0;
    for (std::size_t i = 0; i < misclosures.size(); ++i) {
        double residual = misclosures[i];
        for (std::size_t k = 0; k < N; ++k) residual -= coefficients[i][k] * step[k];
        sum += residual * residual;
        // Insertion into the short list of the largest.
        std::size_t index = i;
        double size = std::abs(residual);
        for (std::size_t k = 0; k < Worst; ++k) {
            if (worst[k] == misclosures.size() || size > largest[k]) {
                std::swap(worst[k], index);
                std::swap(largest[k], size);
                if (index == misclosures.size()) break;
            }
        }
    }
    return std::sqrt(sum / static_cast<double>(misclosures.size() - N));
}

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
    std::array<double, MAX_VISIBLE_SAT> misclosures{};
    std::array<std::array<double, kUnknowns>, MAX_VISIBLE_SAT> rows{};
    std::array<std::size_t, MAX_VISIBLE_SAT> places{};  ///< of each row among the satellites
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        reset();
        std::size_t used = 0;
        for (std::size_t i = 0; i < satellites.size(); ++i) {
            if (ephemeris_table.find(satellites[i], time) == nullptr) continue;
            const auto seen = transmit_range_corrected(pseudoranges[i], out.position, satellites[i], time);
            // A term of exactly zero marks an entry whose clock or orbit has not arrived.
            if (!seen || seen->clock_offset == 0 || seen->relativistic == 0) continue;
            std::array<double, kUnknowns> coefficients{0, 0, 0, 1};
            for (int k = 0; k < 3; ++k) coefficients[k] = (out.position[k] - seen->position[k]) / seen->range;
            const double misclosure =
                pseudoranges[i] - seen->range + (seen->clock_offset + seen->relativistic) * kSpeedOfLight;
            if (!add_observation(misclosure, coefficients, 1, false)) continue;
            misclosures[used] = misclosure;
            places[used] = i;
            rows[used++] = coefficients;
            if (i < ranges.size()) ranges[i] = seen->range;
        }
        if (observations() < kUnknowns) return kTooFewSatellites;

        std::array<double, kUnknowns> step;
        solution(step);
        for (int k = 0; k < 3; ++k) out.position[k] += step[k];
        if (step[0] * step[0] + step[1] * step[1] + step[2] * step[2] < kConvergedStepSquared) {
            out.clock = step[3];
            std::array<std::size_t, std::tuple_size_v<decltype(out.worst)>> worst{};
            out.scatter =
                scatter_of<kUnknowns>(std::span(misclosures).first(used), std::span(rows).first(used), step, worst);
            for (std::size_t k = 0; k < worst.size(); ++k) {
                out.worst[k] = worst[k] < used ? places[worst[k]] : satellites.size();
            }
            out.satellites = used;
            std::array<double, kUnknowns> diagonal;
            return std::sqrt(variances(diagonal));
        }
    }
    return kNotConverged;
}

ApproxPosition::Attempt ApproxPosition::solve(const GpsEpoch& time, std::span<const int> satellites,
                                              std::span<const double> pseudoranges, const obs::Xyz& start,
                                              std::size_t left_out) {
    std::array<int, MAX_VISIBLE_SAT> kept_satellites{};
    std::array<double, MAX_VISIBLE_SAT> kept_pseudoranges{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        if (i == left_out) continue;
        kept_satellites[count] = satellites[i];
        kept_pseudoranges[count++] = pseudoranges[i];
    }
    Attempt attempt;
    std::array<double, MAX_VISIBLE_SAT> kept_ranges{};
    attempt.dilution = solver_.solve_with_ranges(time, std::span(kept_satellites).first(count), kept_pseudoranges,
                                                 start, attempt.fix, kept_ranges);
    for (std::size_t i = 0, kept = 0; i < satellites.size(); ++i) {
        if (i != left_out) attempt.ranges[i] = kept_ranges[kept++];
    }
    return attempt;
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
    const std::span used = std::span(satellites).first(count);
    const Attempt all = solve(time, used, pseudoranges, start, count);
    const bool is_sound = is_accepted(all.dilution, all.fix) && all.fix.scatter <= kMostScatter;
    Attempt best = all;
    if ((!is_sound || all.fix.scatter > kGrossScatter) && count >= kFewestToLeaveOneOut) {
        // The fits without one start the light times of later fixes; a settled fix that stands must not depend on
        // whether they were tried.
        const LightTimeCache light_times = light_time_cache;
        // A fit that can scatter wins over one that cannot, and then the one that scatters least.
        const auto can_tell = [](const Attempt& attempt) { return attempt.fix.satellites >= kFewestToJudge; };
        std::optional<Attempt> fewer;
        // A fix that settled points at the satellites to leave out: those that it fits worst. Otherwise each is tried.
        for (std::size_t left_out = 0; left_out < count; ++left_out) {
            const auto& worst = all.fix.worst;
            if (is_sound && std::find(worst.begin(), worst.end(), left_out) == worst.end()) continue;
            // From where the settled fix stands, a fit without one takes a step or two.
            const Attempt attempt = solve(time, used, pseudoranges, is_sound ? all.fix.position : start, left_out);
            if (!is_accepted(attempt.dilution, attempt.fix)) continue;
            if (!fewer || can_tell(attempt) > can_tell(*fewer) ||
                (can_tell(attempt) == can_tell(*fewer) && attempt.fix.scatter < fewer->fix.scatter)) {
                fewer = attempt;
            }
        }
        // A fit of four stands only for a fix that is not accepted at all, as it matches any ranges.
        const bool is_better = fewer && (!is_accepted(all.dilution, all.fix) ||
                                         (can_tell(*fewer) && fewer->fix.scatter < all.fix.scatter));
        const bool tells_one_wrong = fewer && fewer->fix.scatter * kOneWrongSatelliteRatio < all.fix.scatter;
        if (is_better && (!is_sound || tells_one_wrong)) {
            best = *fewer;
        } else if (is_sound) {
            light_time_cache = light_times;
        }
    }
    if (!is_accepted(best.dilution, best.fix)) return false;

    for (std::size_t i = 0; i < count; ++i) {
        if (best.ranges[i] != 0 && places[i] < ranges.size()) ranges[places[i]] = best.ranges[i];
    }
    header.position = best.fix.position;
    clock_ = best.fix.clock;
    return true;
}

}  // namespace decoder
