// Every format dates each epoch of a recording right however its times run: across the end of a week, over a pause of
// days, for more than a week, and past one epoch whose time is damaged.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace support {

void PrintTo(const Format& format, std::ostream* out);

}  // namespace support

namespace {

using support::kWeek;
using support::Scenario;

constexpr double kDay = 86400;
constexpr double kSiderealDay = kDay - 240;  // near enough, for the sky to come back

struct Case {
    const char* name;
    Scenario scenario;
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

// clang-format off
const Case kCases[] = {
    {"AnHourFromSaturday2330", {.start = kWeek - 1800, .interval = 30}},
    {"PausedFor5Days", {.interval = 30, .stretch = 60, .pause = 5 * kDay}},
    {"TenDaysAnHourADay", {.interval = 30, .epochs = 1200, .stretch = 120, .pause = kDay - 3600}},
    {"TenDaysHourly", {.start = 3600, .interval = 3600, .epochs = 240}},
    {"FirstEpoch10DaysLate", {.stray = 0, .stray_error = 10 * kDay}},
    {"FirstEpoch10DaysEarly", {.stray = 0, .stray_error = -10 * kDay}},
    {"MiddleEpoch10DaysLate", {.stray = 60, .stray_error = 10 * kDay}},
    {"MiddleEpoch10DaysEarly", {.stray = 60, .stray_error = -10 * kDay}},
    {"LastEpoch10DaysLate", {.stray = 119, .stray_error = 10 * kDay}},
    {"LastEpoch10DaysEarly", {.stray = 119, .stray_error = -10 * kDay}},
    // The same sky each day, a sidereal day apart, and the six satellites that a small receiver tracks.
    {"TenDaysTheSameHour", {.interval = 30, .epochs = 1200, .stretch = 120, .pause = kSiderealDay - 3600}},
    {"TenDaysTheSameHourOfSix",
     {.interval = 30, .epochs = 1200, .channels = 6, .stretch = 120, .pause = kSiderealDay - 3600}},
};
// clang-format on

class EveryFormatDates : public testing::TestWithParam<std::tuple<support::Format, Case>> {
protected:
    const support::Format& format() const { return std::get<0>(GetParam()); }
    const Scenario& scenario() const { return std::get<1>(GetParam()).scenario; }

    support::ScratchFolder folder;
    support::FakeHost host;
};

TEST_P(EveryFormatDates, EachEpochAtItsTrueTime) {
    const support::Sky sky = format().sky(scenario());
    const std::string input = format().write(sky, folder.path());
    ASSERT_EQ(host.run(input, format().filter), 0) << testing::PrintToString(host.messages);

    // Seconds from the start of the scenario's week, of every epoch that a file holds, and the files that hold each.
    // A format may state its times only within fidelity.time_s of the true ones.
    const double time_s = std::max(format().fidelity.time_s, 1e-3);
    std::map<long long, std::string> found;                            // by index, or -1 - millisecond at no epoch
    std::map<std::string, std::pair<int, std::string>> wrong_by_file;  // how many, and the first fault
    // The stray epoch may be kept at the time it states, in a file of its own.
    const bool has_stray = sky.scenario().stray >= 0;
    const double stray_time = has_stray ? sky.time_of(sky.scenario().stray) + sky.scenario().stray_error : NAN;
    bool stray_kept = false;
    support::TruthCheck truth(sky, format().fidelity);
    for (const std::string& path : host.produced_ending(".obs")) {
        const support::ObsContent content = support::read_obs(path);
        for (const obs::ObsRecord& epoch : content.epochs) {
            const double time = (content.header.gps_week - sky.scenario().week) * kWeek + epoch.time;
            if (std::abs(time - stray_time) < time_s) {
                EXPECT_EQ(content.epochs.size(), 1U) << "the stray epoch shares its file";
                stray_kept = true;
                continue;
            }
            const int index = sky.index_at(time);
            const bool is_true = index >= 0 && std::abs(time - sky.time_of(index)) < time_s;
            const bool is_new = found.emplace(is_true ? index : -1 - std::llround(time * 1000), path).second;
            EXPECT_TRUE(is_new) << "two files hold " << time;
            const std::string fault = truth.fault_of(epoch, content.header.gps_week);
            if (fault.empty()) continue;
            auto& [wrong, first] = wrong_by_file[path];
            if (wrong++ == 0) first = fault;
        }
    }
    // A file that nothing in the recording dates may be a week off, when the warnings name it.
    for (const auto& [path, wrong] : wrong_by_file) {
        const std::string name = std::filesystem::path(path).filename().string();
        const bool named = std::any_of(host.warnings.begin(), host.warnings.end(), [&](const std::string& warning) {
            return warning.find(name) != std::string::npos && warning.find("a week off") != std::string::npos;
        });
        EXPECT_TRUE(named) << wrong.first << " epochs of " << name << " are untrue (" << wrong.second << "); warnings "
                           << testing::PrintToString(host.warnings);
    }
    if (!wrong_by_file.empty()) return;

    int missing = 0;
    for (int index = 0; index < sky.scenario().epochs; ++index) {
        if (index == sky.scenario().stray) continue;
        missing += found.erase(index) == 0;
    }
    EXPECT_LE(missing, format().fidelity.epochs_before_fix) << "epochs lost";
    EXPECT_THAT(found, testing::IsEmpty()) << "epochs at no true time";
    if (has_stray && !stray_kept) {
        EXPECT_FALSE(host.warnings.empty()) << "the stray epoch was left out without a word";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatDates,
                         testing::Combine(testing::ValuesIn(support::formats()), testing::ValuesIn(kCases)),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });

}  // namespace
