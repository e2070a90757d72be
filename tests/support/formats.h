#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/decode_types.h"
#include "support/sky.h"

/// Every input format, for the tests, the benchmarks and the fuzzers' seeds to iterate over.
///
/// To add one, write its encoder in encoders/ from the format's layout, sharing no code with its decoder, and add its
/// row in formats.cpp.
namespace support {

/// What the ".obs" file of a format must hold of the truth.
struct Fidelity {
    // The band of each value of a slot, in order. Further values are not compared.
    std::vector<Band> codes = {kL1};
    std::vector<Band> carriers = {kL1};
    std::vector<Band> dopplers = {};

    double time_s = 1e-6;  ///< of an epoch; its values are compared with the truth at the time that it states
    double code_m = 0.01;
    double carrier_cycles = 0.01;
    double doppler_hz = 0.01;
    /// Each satellite's phase may be off by a constant, as when the format counts it from the start of tracking.
    /// A loss of lock begins a new constant.
    bool carrier_has_offset = false;
    /// The phase shrinks as the range grows.
    bool carrier_is_reversed = false;
    /// For a format that moves its codes in time by the rate of the phase: takes the place of `code_m` for a
    /// satellite that is marked as having no phase, which is then not compared.
    std::optional<double> code_without_phase_m = std::nullopt;
    /// For a format whose codes are moved back over the signal's travel time by a Doppler that is the mean rate of
    /// the phase over the interval before the epoch, and so lags by half of it: what each second of the interval
    /// adds to `code_m`, and to the carrier's tolerance through its wavelength. Over an interval longer than
    /// `mean_doppler_up_to_s` the Doppler comes from the orbit instead.
    double code_m_per_interval_s = 0;
    double mean_doppler_up_to_s = 0;
    /// For a format whose values are freed of the receiver's clock by a position solution: the most that this
    /// solution's error may add to all codes and phases of an epoch alike.
    double solved_clock_m = 0;
    /// Of the header's position; none when the format gives no position.
    std::optional<double> position_m = 15;

    bool navigation_file = true;
    /// The recording holds only the first orbit of each satellite, as a companion file of one record each does.
    bool first_orbits_only = false;
    /// Epochs at the start that are not written.
    int epochs_before_fix = 0;
    /// The most epochs that 40 damaged bytes may cost.
    int epochs_per_damage = 2;
};

struct Format {
    /// Letters, digits and underscores: it names tests and files.
    std::string name;
    /// What IsType answers.
    DEC_TYPE type = DT_NONE;
    /// What `decode` is asked for.
    DEC_TYPE filter = DT_ANY;
    /// Writes a recording and its companions into a folder, whose path ends in a separator. Gives the input's path.
    std::string (*write)(const Sky& sky, const std::string& folder) = nullptr;
    /// Fits a scenario to what the receiver can do, such as the number of its channels; may be null.
    void (*adapt)(Scenario& scenario) = nullptr;
    Fidelity fidelity = {};

    /// The sky to write a recording of.
    Sky sky(Scenario scenario = {}) const {
        if (adapt != nullptr) adapt(scenario);
        return Sky(scenario);
    }
};

const std::vector<Format>& formats();

/// Throws for a name that no format has.
const Format& format_named(std::string_view name);

}  // namespace support
