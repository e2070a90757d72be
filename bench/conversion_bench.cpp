// A day at 1 Hz of every format through the quorrel program. `speedup` is the time that convbin needs for the same
// job, or for reading and rewriting the day of RINEX, divided by ours.

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "support/encoders/trimble.h"
#include "support/formats.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace {

using support::Outcome;

constexpr int kEpochs = 86400;
constexpr int kRepetitions = 3;

Outcome checked(const std::vector<std::string>& command) {
    Outcome outcome = support::run(command);
    if (outcome.status != 0) throw std::runtime_error(command[0] + " failed: " + outcome.err);
    return outcome;
}

/// A day's input, and how to ask each of the two programs for its format.
struct Day {
    std::string path;
    DEC_TYPE filter = DT_ANY;
    std::vector<std::string> convbin_options = {"-r", "rinex"};
};

Day simulated_day(const support::Format& format, const support::ScratchFolder& folder) {
    return {format.write(format.sky({.interval = 1, .epochs = kEpochs}), folder.path()), format.filter};
}

bool make_real_days() {
    if (support::real_data(".").empty()) return false;
    checked({"python3", support::real_data("../tools/long_inputs.py"), ".", std::to_string(kEpochs)});
    return true;
}

Day rinex_day(const support::ScratchFolder& folder) {
    return make_real_days() ? Day{"long1620.04o"} : simulated_day(support::format_named("rinex"), folder);
}

double convbin_seconds(const Day& day) {
    std::vector<std::string> command{"convbin", "-v", "2.11", "-od", "-d", "convbin"};
    command.insert(command.end(), day.convbin_options.begin(), day.convbin_options.end());
    command.push_back(day.path);
    return checked(command).seconds;
}

double convbin_seconds_for_rinex() {
    static const double seconds = [] {
        const support::ScratchFolder folder;
        return convbin_seconds(rinex_day(folder));
    }();
    return seconds;
}

/// Decodes, goes on to RINEX if asked, and removes what that produced.
Outcome convert(const Day& day, bool to_rinex) {
    Outcome outcome = checked({QUORREL_PATH, "decode", "--type", std::to_string(day.filter), day.path});
    // In a folder of its own the RINEX file cannot replace the input.
    std::filesystem::create_directory("out");
    for (std::size_t begin = 0, end = 0; (end = outcome.out.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::filesystem::path produced = outcome.out.substr(begin, end - begin);
        std::filesystem::rename(produced, "out" / produced.filename());
    }
    if (to_rinex) {
        const Outcome second = checked({QUORREL_PATH, "rinex", "out/*.obs"});
        outcome.seconds += second.seconds;
        outcome.peak_mib = std::max(outcome.peak_mib, second.peak_mib);
    }
    std::filesystem::remove_all("out");
    return outcome;
}

void measure(benchmark::State& state, const Day& day, bool to_rinex, double yardstick, double target) {
    double seconds = 0;
    double peak_mib = 0;
    while (state.KeepRunning()) {
        const Outcome outcome = convert(day, to_rinex);
        state.SetIterationTime(outcome.seconds);
        seconds += outcome.seconds / kRepetitions;
        peak_mib = std::max(peak_mib, outcome.peak_mib);
    }
    state.counters["convbin_s"] = yardstick;
    state.counters["speedup"] = yardstick / seconds;
    state.counters["target"] = target;
    state.counters["peak_MiB"] = peak_mib;
    if (yardstick / seconds < target || peak_mib > 32) state.SetLabel("MISSED");
}

void rinex_to_rinex(benchmark::State& state) {
    const double yardstick = convbin_seconds_for_rinex();
    const support::ScratchFolder folder;
    measure(state, rinex_day(folder), true, yardstick, 10);
}

void novatel_to_rinex(benchmark::State& state) {
    const support::ScratchFolder folder;
    if (!make_real_days()) return state.SkipWithError("REAL_DATA_DIR is not set");
    const Day day{"long.gps", DT_NOVATEL_BINARY, {"-r", "oem3", "-tr", "2009/04/10", "00:00:00"}};
    measure(state, day, true, convbin_seconds(day), 8);
}

void decode_simulated(benchmark::State& state, const support::Format& format) {
    const double yardstick = convbin_seconds_for_rinex();
    const support::ScratchFolder folder;
    const bool fixes_every_epoch =
        format.type == DT_VARNEL || format.type == DT_VARNEL_QTRN || format.name.ends_with("rover");
    measure(state, simulated_day(format, folder), false, yardstick, fixes_every_epoch ? 3 : 10);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector all{benchmark::RegisterBenchmark("decode+rinex/rinex", rinex_to_rinex),
                    benchmark::RegisterBenchmark("decode+rinex/novatel", novatel_to_rinex)};
    std::vector<support::Format> formats = support::formats();
    formats.push_back(support::trimble::rover_format());
    for (const support::Format& format : formats) {
        all.push_back(benchmark::RegisterBenchmark(("decode/" + format.name).c_str(), decode_simulated, format));
    }
    for (auto* one : all) one->UseManualTime()->Iterations(kRepetitions)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
