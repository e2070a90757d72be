// Every format dates each epoch of a recording right however its times run: across the end of a week, over a pause of
// days, for more than a week, and past one epoch whose time is damaged.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "obs/calendar.h"
#include "platform/ascii.h"
#include "platform/format.h"
#include "support/encoders/saab.h"
#include "support/encoders/trimble.h"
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
    {"OneEpochADay", {.interval = kDay + 30, .epochs = 6}},
    {"PausedFor6AndAHalfDays", {.interval = 30, .stretch = 60, .pause = 6.5 * kDay}},
    {"PausedFor7Days", {.interval = 30, .stretch = 60, .pause = 7 * kDay}},
    {"PausedFor7AndAQuarterDays", {.interval = 30, .stretch = 60, .pause = 7.25 * kDay}},
    {"PausedFor8Days", {.interval = 30, .stretch = 60, .pause = 8 * kDay}},
    {"LoneEpochsBeforeASurvey", {.start = 4 * kDay, .lone = 3, .lone_interval = 1.5 * kDay + 30}},
    {"StaleOrbits", {.start = kDay + 7200, .stale_orbits = 2}},
    // The same sky each day, a sidereal day apart, and the six satellites that a small receiver tracks.
    {"TenDaysTheSameHour", {.interval = 30, .epochs = 1200, .stretch = 120, .pause = kSiderealDay - 3600}},
    {"TenDaysTheSameHourOfSix",
     {.interval = 30, .epochs = 1200, .channels = 6, .stretch = 120, .pause = kSiderealDay - 3600}},
    {"Saturday2200WithTheSundayOrbits",
     {.start = kWeek - 7200, .interval = 30, .orbit_lead = 3600, .toes_on_even_hours = true}},
    // A receiver that starts again after a pause logs epochs before it has collected a new orbit.
    {"PausedFor5DaysOrbitsAfterOneEpoch",
     {.interval = 30, .stretch = 60, .pause = 5 * kDay, .orbits_after_restart = 1}},
    {"PausedFor7DaysOrbitsAfterFiveEpochs",
     {.interval = 30, .stretch = 60, .pause = 7 * kDay, .orbits_after_restart = 5}},
    {"PausedFor8DaysOrbitsAfterElevenEpochs",
     {.interval = 30, .stretch = 60, .pause = 8 * kDay, .orbits_after_restart = 11}},
    {"PausedFor21DaysOrbitsAfterOneEpoch",
     {.interval = 30, .stretch = 60, .pause = 21 * kDay, .orbits_after_restart = 1}},
    {"PausedFor15Days", {.interval = 30, .stretch = 60, .pause = 15 * kDay}},
    {"PausedFor21Days", {.interval = 30, .stretch = 60, .pause = 21 * kDay}},
    {"PausedFor14DaysFromSaturdayNoon", {.start = kWeek - 12 * 3600, .interval = 30, .stretch = 60, .pause = 14 * kDay}},
    // A survey that begins as a week does, after orbits of the end of the week before, and a pause into the next.
    {"PausedFor7DaysFromSunday0010", {.start = 600, .interval = 30, .stretch = 60, .pause = 7 * kDay}},
    // The first week after the roll-over of ten-bit weeks in August 1999, which those receivers number 0, and the
    // roll-over itself.
    {"Monday19990823", {.week = 1024, .start = kDay + 600, .interval = 30}},
    {"AcrossTheEndOfWeek1024", {.week = 1024, .start = kWeek - 1800, .interval = 30}},
    {"AcrossThe1999Rollover", {.week = 1023, .start = kWeek - 1800, .interval = 30}},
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

    // Lone epochs before the survey are strays too, and may be left out.
    int missing = 0;
    bool lone_left_out = false;
    for (int index = 0; index < sky.scenario().epochs; ++index) {
        if (index == sky.scenario().stray) continue;
        const bool kept = found.erase(index) == 1;
        if (index < sky.scenario().lone) {
            lone_left_out |= !kept;
        } else {
            missing += !kept;
        }
    }
    EXPECT_LE(missing, format().fidelity.epochs_before_fix)
        << "epochs lost; warnings " << testing::PrintToString(host.warnings);
    EXPECT_THAT(found, testing::IsEmpty()) << "epochs at no true time";
    if ((has_stray && !stray_kept) || lone_left_out) {
        EXPECT_FALSE(host.warnings.empty()) << "a stray epoch was left out without a word";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatDates,
                         testing::Combine(testing::ValuesIn(support::formats()), testing::ValuesIn(kCases)),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });
// A Saab folder whose one data file holds a survey of days, and the ephemerides heard in it either there or in the
// header file, written as the survey ended.
INSTANTIATE_TEST_SUITE_P(
    OneDataFile, EveryFormatDates,
    testing::Combine(testing::Values(support::saab_topo_one_file_format(), support::saab_topo_header_at_end_format()),
                     testing::ValuesIn(kCases)),
    [](const auto& row) { return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name; });
// A companion that holds the latest orbit of each satellite dates only the end of a recording. Across a pause of a
// week and a quarter the seconds run on, and nothing but the codes tells that the stretch before it lies a week
// earlier: that row is left out.
std::vector<Case> cases_of_latest_orbits() {
    std::vector<Case> cases;
    std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(cases),
                 [](const Case& row) { return std::string_view(row.name) != "PausedFor7AndAQuarterDays"; });
    return cases;
}
INSTANTIATE_TEST_SUITE_P(LatestOrbits, EveryFormatDates,
                         testing::Combine(testing::Values(support::trimble::latest_orbits_format()),
                                          testing::ValuesIn(cases_of_latest_orbits())),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });

// A lone epoch on a Saturday, with the survey a day on, after the end of the week: the stray is left out.
// clang-format off
const Case kLoneOnSaturday[] = {
    {"LoneEpochSaturdayNoon", {.week = 1274, .start = kWeek - 12 * 3600, .lone = 1, .lone_interval = kDay + 30}},
    {"LoneEpochSaturday2300", {.week = 1274, .start = kWeek - 3600, .lone = 1, .lone_interval = kDay + 30}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(LoneOnSaturday, EveryFormatDates,
                         testing::Combine(testing::ValuesIn(support::formats()), testing::ValuesIn(kLoneOnSaturday)),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });

class EveryFormatNamesTheStray : public EveryFormatDates {};

// The warning names the stray by its own time, though the file of the epochs after it begins in the next week.
TEST_P(EveryFormatNamesTheStray, ByItsOwnTime) {
    const support::Sky sky = format().sky(scenario());
    ASSERT_EQ(host.run(format().write(sky, folder.path()), format().filter), 0);
    const obs::DateTime date = obs::gps_time_to_date(sky.time_of(0), sky.scenario().week);
    const std::string named = platform::format("a stray at %04d-%02d-%02d %02d:%02d:%02.0f", date.year, date.month,
                                               date.day, date.hour, date.minute, date.second);
    for (const std::string& path : host.produced_ending(".obs")) {
        const support::ObsContent content = support::read_obs(path);
        for (const obs::ObsRecord& epoch : content.epochs) {
            const double time = (content.header.gps_week - sky.scenario().week) * kWeek + epoch.time;
            if (std::abs(time - sky.time_of(0)) < 1e-3) return;  // kept
        }
    }
    EXPECT_THAT(host.warnings, testing::Contains(testing::HasSubstr(named)));
}

INSTANTIATE_TEST_SUITE_P(LoneOnSaturday, EveryFormatNamesTheStray,
                         testing::Combine(testing::ValuesIn(support::formats()), testing::ValuesIn(kLoneOnSaturday)),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });
// Where the recording names no week, and a companion holds the orbits of the survey alone.
INSTANTIATE_TEST_SUITE_P(LatestOrbits, EveryFormatNamesTheStray,
                         testing::Combine(testing::Values(support::trimble::latest_orbits_format()),
                                          testing::ValuesIn(kLoneOnSaturday)),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });

// Days at the edges of the calendar: a leap year's last day in the first week of the next year, New Year on a
// Saturday, a week that begins in one year and has its Thursday in the next, the end of 2079, which the last week
// that can be dated still spans, and the first week after the roll-over of ten-bit weeks in August 1999, whose number
// those receivers write as 0.
// clang-format off
const Case kCalendarEdges[] = {
    {"Sunday20001231", {.week = 1095, .start = 600, .interval = 30}},
    {"Saturday20000101", {.week = 1042, .start = 6 * kDay + 600, .interval = 30}},
    {"Monday20031229", {.week = 1251, .start = kDay + 600, .interval = 30}},
    {"AcrossTheEndOf2079", {.week = 5217, .start = kDay - 1800, .interval = 30}},
    {"Monday19990823", {.week = 1024, .start = kDay + 600, .interval = 30}},
    {"AcrossTheEndOfWeek1024", {.week = 1024, .start = kWeek - 1800, .interval = 30}},
    {"AcrossThe1999Rollover", {.week = 1023, .start = kWeek - 1800, .interval = 30}},
};
// clang-format on

class EveryFormatNames : public EveryFormatDates {};

int written_epochs(const support::Format& format, const support::Sky& sky) {
    return sky.scenario().epochs - format.fidelity.epochs_before_fix;
}

// Every file is named by the day of its first epoch, and each companion, RINEX included, by that day's year.
TEST_P(EveryFormatNames, EachFileByTheDayOfItsFirstEpoch) {
    const support::Sky sky = format().sky(scenario());
    const std::string input = format().write(sky, folder.path());
    ASSERT_EQ(host.run(input, format().filter), 0);
    ASSERT_THAT(host.messages, testing::IsEmpty());

    std::map<std::string, obs::DateTime> first_day;  // by the name without its extension
    int epochs = 0;
    const std::vector<std::string> observations = host.produced_ending(".obs");
    for (const std::string& path : observations) {
        const support::ObsContent content = support::read_obs(path);
        ASSERT_FALSE(content.epochs.empty()) << path;
        epochs += static_cast<int>(content.epochs.size());
        const obs::DateTime date = obs::gps_time_to_date(content.epochs.front().time, content.header.gps_week);
        const std::string stem = std::filesystem::path(path).stem().string();
        first_day[stem] = date;
        // A RINEX input gives its own name.
        if (format().type != DT_RINEX_INPUT) {
            EXPECT_EQ(stem.substr(4, 3), platform::format("%03d", obs::day_of_year(date)));
        }
    }
    EXPECT_EQ(epochs, written_epochs(format(), sky));

    std::vector<std::string> companions = host.produced;
    for (const std::string& path : observations) {
        ASSERT_EQ(host.run(path, DT_OBS_TO_RINEX), 0) << testing::PrintToString(host.messages);
        companions.push_back(host.only("o"));
    }
    for (const std::string& path : companions) {
        const std::filesystem::path name(path);
        const std::string extension = name.extension().string();
        if (extension.size() != 4 || !platform::is_digit(extension[1])) continue;
        ASSERT_TRUE(first_day.count(name.stem().string()) == 1) << path << " has no observations of its name";
        EXPECT_EQ(extension.substr(1, 2), platform::format("%02d", first_day[name.stem().string()].year % 100)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatNames,
                         testing::Combine(testing::ValuesIn(support::formats()), testing::ValuesIn(kCalendarEdges)),
                         [](const auto& row) {
                             return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name;
                         });

// A recording that runs on past the last week that a ".obs" header can date is refused with the reason, unless its
// receiver writes ten-bit weeks, which date it 4096 weeks early (see the README): no epoch is left out unsaid.
TEST(EveryFormatPastTheLastWeek, IsRefusedOrKeepsEveryEpoch) {
    const Scenario scenario{.week = obs::kMaxWeek, .start = kWeek - 1800, .interval = 30};
    for (const support::Format& format : support::formats()) {
        SCOPED_TRACE(format.name);
        support::ScratchFolder folder;
        support::FakeHost host;
        const support::Sky sky = format.sky(scenario);
        ASSERT_EQ(host.run(format.write(sky, folder.path()), format.filter), 0);
        if (!host.messages.empty()) {
            EXPECT_THAT(host.messages, testing::ElementsAre(testing::HasSubstr("GPS week after 5217")));
            EXPECT_THAT(host.produced, testing::IsEmpty());
            continue;
        }
        int epochs = 0;
        for (const std::string& path : host.produced_ending(".obs")) {
            const support::ObsContent content = support::read_obs(path);
            EXPECT_LT(content.header.gps_week, obs::kMaxWeek) << path;
            epochs += static_cast<int>(content.epochs.size());
        }
        EXPECT_EQ(epochs, written_epochs(format, sky)) << testing::PrintToString(host.warnings);
    }
}

}  // namespace
