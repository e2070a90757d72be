/*
 * Judges decoded epochs against the simulated sky, within what the format's fidelity allows. An
 * epoch is first matched by time, then by its number of satellites, then value by value, and the
 * first satellite at fault ends the check. Phase constants are learned from earlier epochs and
 * kept between calls, so epochs should be passed in recorded order. Separately, an outside program
 * can solve a position from RINEX files.
 */
#include "support/truth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/format.h"

namespace support {
namespace {

std::string compare(const char* what, std::size_t place, double value, double truth, double tolerance) {
    // Written so that a NaN, for which the comparison is false, is reported as a fault.
    if (std::abs(value - truth) <= tolerance) return "";
    return platform::format("%s %zu is %.4f, not %.4f; ", what, place, value, truth);
}

}  // namespace

std::string TruthCheck::fault_of(const obs::ObsRecord& epoch, int week) {
    for (const obs::ObsSlot& slot : epoch.slots) {
        for (std::size_t i = 0; i < fidelity_.carriers.size(); ++i) {
            // Forgotten before any check can return, so the constant is dropped even if this epoch
            // turns out faulty.
            if (slot.flags[i] == obs::kLossOfLock) carrier_offsets_.erase({slot.satellite, i});
        }
    }
    const Scenario& scenario = sky_.scenario();
    const double time = epoch.time + (week - scenario.week) * kWeek;
    const int index = sky_.index_at(time);
    const std::string when = platform::format("week %d, second %.7f: ", week, epoch.time);
    if (index < 0) return when + "outside the recording";
    const SkyEpoch truth = sky_.epoch(index);
    // `index_at` accepts times up to half an interval away, so the closeness is tested here.
    if (std::abs(time - truth.time) > fidelity_.time_s) return when + "no epoch has this time";
    if (epoch.slots.size() != truth.signals.size()) {
        return when + platform::format("%zu satellites, not %zu", epoch.slots.size(), truth.signals.size());
    }

    const double common_m = common_error(epoch, time);
    // As the counts are equal, finding each true satellite also rules out extra and repeated ones.
    for (const Signal& signal : truth.signals) {
        const auto slot = std::find_if(epoch.slots.begin(), epoch.slots.end(),
                                       [&](const obs::ObsSlot& s) { return s.satellite == signal.prn; });
        const std::string fault =
            slot == epoch.slots.end() ? "missing" : fault_of(*slot, sky_.observe(signal.prn, time), common_m);
        if (!fault.empty()) return when + platform::format("satellite %d: ", signal.prn) + fault;
    }
    return "";
}

double TruthCheck::lag_m() const {
    const double interval = sky_.scenario().interval;
    return interval <= fidelity_.mean_doppler_up_to_s ? fidelity_.code_m_per_interval_s * interval : 0;
}

double TruthCheck::common_error(const obs::ObsRecord& epoch, double time) const {
    if (fidelity_.solved_clock_m == 0) return 0;
    std::vector<double> errors;
    for (const obs::ObsSlot& slot : epoch.slots) {
        errors.push_back(slot.code[0] - sky_.observe(slot.satellite, time).code[kL1]);
    }
    // The median, which a satellite that has just risen does not move.
    std::sort(errors.begin(), errors.end());
    // The clamp leaves a larger error visible: with a limit of 10 m, a median of 25 m counts as 10
    // and the codes still show 15 m.
    return std::clamp(errors[errors.size() / 2], -fidelity_.solved_clock_m, fidelity_.solved_clock_m);
}

std::string TruthCheck::fault_of(const obs::ObsSlot& slot, const Signal& truth, double common_m) {
    // Without a phase, only the first code is checked, by a tolerance of its own.
    if (fidelity_.code_without_phase_m && slot.flags[0] == obs::kNoPhase) {
        return compare("code", 0, slot.code[0], truth.code[kL1] + common_m, *fidelity_.code_without_phase_m);
    }
    std::string fault;
    for (std::size_t i = 0; i < fidelity_.codes.size(); ++i) {
        fault +=
            compare("code", i, slot.code[i], truth.code[fidelity_.codes[i]] + common_m, fidelity_.code_m + lag_m());
    }
    if (!fault.empty()) return fault;  // a wrong epoch must not set the constant of a phase
    for (std::size_t i = 0; i < fidelity_.carriers.size(); ++i) {
        const Band band = fidelity_.carriers[i];
        double expected = (fidelity_.carrier_is_reversed ? -1 : 1) * truth.carrier[band] + common_m / kWavelength[band];
        if (fidelity_.carrier_has_offset) {
            // The first epoch stores its difference, and so passes; later ones must repeat it. If
            // the slot reads 107.2 cycles where 100 are expected, 7.2 is added from then on until
            // a loss of lock erases it.
            expected += carrier_offsets_.try_emplace({truth.prn, i}, slot.carrier[i] - expected).first->second;
        }
        // The lag moves the phase as it moves the code, and the constant was taken at an epoch that lags too.
        const double tolerance = fidelity_.carrier_cycles + 2 * lag_m() / kWavelength[band];
        fault += compare("carrier", i, slot.carrier[i], expected, tolerance);
    }
    for (std::size_t i = 0; i < fidelity_.dopplers.size(); ++i) {
        fault += compare("Doppler", i, slot.doppler[i], truth.doppler[fidelity_.dopplers[i]], fidelity_.doppler_hz);
    }
    return fault;
}

OutsideFix solve_with_rnx2rtkp(const std::string& observation_path, const std::string& navigation_path) {
    const std::string command =
        "rnx2rtkp -p 0 -m 5 -e '" + observation_path + "' '" + navigation_path + "' 2>/dev/null";
    std::FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) throw std::runtime_error("cannot run " + command);

    OutsideFix fix;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), line.size(), output) != nullptr) {
        std::istringstream fields(line.data());
        std::string day;
        std::string time;
        Vector3 position{};
        // Skips header lines and those without a date, a time and three coordinates.
        if (line[0] == '%' || !(fields >> day >> time >> position[0] >> position[1] >> position[2])) continue;
        ++fix.epochs;
        // A running mean, which needs no stored sum: 10, 13 and 16 give 10, 11.5 and 13.
        for (std::size_t k = 0; k < 3; ++k) fix.position[k] += (position[k] - fix.position[k]) / fix.epochs;
    }
    // The exit status is known only once the program has ended, so a missing command shows up here
    // rather than at `popen`. A run that succeeds without a solution returns 0 epochs.
    if (pclose(output) != 0) throw std::runtime_error("failed (is the package rtklib installed?): " + command);
    return fix;
}

}  // namespace support
