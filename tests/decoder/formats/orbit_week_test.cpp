// An orbit sent before the end of a week with its toe in the next goes to the navigation file with the week of toe,
// in every format that writes one.

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/encoders/zeiss.h"
#include "support/fake_host.h"
#include "support/formats.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace support {

void PrintTo(const Format& format, std::ostream* out);

}  // namespace support

namespace {

using support::kWeek;
constexpr double kDay = 86400;

/// The week of each record of a RINEX 2 navigation file, by satellite and toe.
std::map<std::pair<int, double>, int> weeks_of_records(const std::string& path) {
    const auto field = [](std::string line, std::size_t index) {
        for (char& c : line) c = c == 'D' ? 'E' : c;
        return std::strtod(line.substr(3 + 19 * index, 19).c_str(), nullptr);
    };
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line.find("END OF HEADER") == std::string::npos) {
    }
    std::map<std::pair<int, double>, int> weeks;
    std::array<std::string, 8> record;
    while (std::getline(in, record[0])) {
        for (std::size_t i = 1; i < record.size(); ++i) std::getline(in, record[i]);
        weeks[{std::atoi(record[0].substr(0, 2).c_str()), field(record[3], 0)}] = static_cast<int>(field(record[5], 2));
    }
    return weeks;
}

struct Case {
    const char* name;
    support::Scenario scenario;
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

// clang-format off
const Case kCases[] = {
    // From 23:30 on Saturday; each issue comes on the air 40 minutes early, so the first of the new week at 23:20.
    {"SentBeforeTheWeeksEnd", {.start = kWeek - 1800, .interval = 30, .orbit_lead = 2400}},
    // Each week's first orbits, for second 0, come on the air at 22:00 on Saturday.
    {"Saturday2200WithTheSundayOrbits",
     {.start = kWeek - 7200, .interval = 30, .orbit_lead = 3600, .toes_on_even_hours = true}},
    // Half an hour from Monday 00:00, and the same again from 22:00 on Saturday, when the Sunday orbits come.
    {"FromMondayToTheSundayOrbits",
     {.start = kDay, .interval = 30, .orbit_lead = 3600, .stretch = 60, .pause = kWeek - 7200 - kDay - 1800,
      .toes_on_even_hours = true}},
};
// clang-format on

/// The formats whose ephemeris records state a week and a time beside the subframes: when the orbit was sent, as the
/// other cases write it, or the week and toe.
const char* const kStatingFormats[] = {"rogue_text", "rogue_binary", "rogue_old", "varnel_text"};

class OrbitWeek : public testing::TestWithParam<std::tuple<support::Format, Case, bool>> {
protected:
    const support::Format& format() const { return std::get<0>(GetParam()); }
    support::Scenario scenario() const {
        support::Scenario scenario = std::get<1>(GetParam()).scenario;
        scenario.records_state_toe = std::get<2>(GetParam());
        return scenario;
    }
};

TEST_P(OrbitWeek, IsThatOfToe) {
    const support::Sky sky = format().sky(scenario());
    support::ScratchFolder folder;
    support::FakeHost host;
    ASSERT_EQ(host.run(format().write(sky, folder.path()), format().filter), 0)
        << testing::PrintToString(host.messages);

    const std::map<std::pair<int, double>, int> written = weeks_of_records(host.only("N"));
    int sent_the_week_before = 0;
    std::set<int> recorded;
    for (const support::Orbit& orbit : sky.orbits()) {
        sent_the_week_before += orbit.is_sent_the_week_before;
        if (format().fidelity.first_orbits_only && !recorded.insert(orbit.prn).second) continue;
        const auto found = written.find({orbit.prn, orbit.toe});
        ASSERT_NE(found, written.end()) << "G" << orbit.prn << " at " << orbit.toe;
        EXPECT_EQ(found->second, orbit.week) << "G" << orbit.prn << " at " << orbit.toe;
    }
    ASSERT_GT(sent_the_week_before, 0) << "no orbit is sent before the end of the week that its toe follows";

    const std::string navigation = host.only("N");
    ASSERT_EQ(host.run(host.only(), DT_OBS_TO_RINEX), 0);
    const support::OutsideFix fix = support::solve_with_rnx2rtkp(host.only("O"), navigation);
    EXPECT_GE(fix.epochs, sky.scenario().epochs - format().fidelity.epochs_before_fix - 1);
    EXPECT_LE(obs::distance(fix.position, sky.position()), 10);
}

std::vector<support::Format> with_navigation_file() {
    std::vector<support::Format> found;
    for (const support::Format& format : support::formats()) {
        if (format.fidelity.navigation_file) found.push_back(format);
    }
    return found;
}

std::vector<support::Format> stating_formats() {
    std::vector<support::Format> found;
    for (const char* name : kStatingFormats) found.push_back(support::format_named(name));
    return found;
}

std::string name_of(const testing::TestParamInfo<OrbitWeek::ParamType>& row) {
    return std::get<0>(row.param).name + "_" + std::get<1>(row.param).name +
           (std::get<2>(row.param) ? "_StatingToe" : "");
}

INSTANTIATE_TEST_SUITE_P(Formats, OrbitWeek,
                         testing::Combine(testing::ValuesIn(with_navigation_file()), testing::ValuesIn(kCases),
                                          testing::Values(false)),
                         name_of);
INSTANTIATE_TEST_SUITE_P(StatingToe, OrbitWeek,
                         testing::Combine(testing::ValuesIn(stating_formats()), testing::ValuesIn(kCases),
                                          testing::Values(true)),
                         name_of);

/// Days from 6 January 1980, the start of GPS time.
int gps_days(int year, int month, int day) {
    // The civil calendar counted from March, so that a leap day ends its year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int of_era = y - era * 400;
    const int of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int days = era * 146097 + of_era * 365 + of_era / 4 - of_era / 100 + of_year - 719468;  // from 1970
    return days - 3657;
}

/// Every record of a RINEX 2 navigation file, as an orbit with the time at which it was sent.
std::vector<support::Orbit> read_orbits(const std::string& path) {
    const auto field = [](const std::string& line, std::size_t index) {
        std::string text = line.size() > 3 + 19 * index ? line.substr(3 + 19 * index, 19) : "";
        for (char& c : text) c = c == 'D' || c == 'd' ? 'E' : c;
        return std::strtod(text.c_str(), nullptr);
    };
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line.find("END OF HEADER") == std::string::npos) {
    }
    std::vector<support::Orbit> orbits;
    std::array<std::string, 8> r;
    while (std::getline(in, r[0])) {
        for (std::size_t i = 1; i < r.size(); ++i) std::getline(in, r[i]);
        support::Orbit o;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        double second = 0;
        std::sscanf(r[0].c_str(), "%d %d %d %d %d %d %lf", &o.prn, &year, &month, &day, &hour, &minute, &second);
        const double toc = (gps_days(year + (year < 80 ? 2000 : 1900), month, day) % 7) * 86400.0 + hour * 3600.0 +
                           minute * 60.0 + second;
        const std::string clock = "   " + r[0].substr(22);
        o.toc = toc;
        o.af0 = field(clock, 0);
        o.af1 = field(clock, 1);
        o.af2 = field(clock, 2);
        o.iode = static_cast<int>(field(r[1], 0));
        o.crs = field(r[1], 1);
        o.delta_n = field(r[1], 2);
        o.m0 = field(r[1], 3);
        o.cuc = field(r[2], 0);
        o.e = field(r[2], 1);
        o.cus = field(r[2], 2);
        o.sqrt_a = field(r[2], 3);
        o.toe = field(r[3], 0);
        o.cic = field(r[3], 1);
        o.omega0 = field(r[3], 2);
        o.cis = field(r[3], 3);
        o.i0 = field(r[4], 0);
        o.crc = field(r[4], 1);
        o.omega = field(r[4], 2);
        o.omega_dot = field(r[4], 3);
        o.idot = field(r[5], 0);
        o.l2_codes = static_cast<int>(field(r[5], 1));
        o.week = static_cast<int>(field(r[5], 2));
        o.health = static_cast<int>(field(r[6], 1));
        o.tgd = field(r[6], 2);
        // Writers count the time of sending in the week of toe, or in the week in which it was sent.
        double sent = o.week * kWeek + field(r[7], 0);
        if (sent > o.week * kWeek + o.toe + kWeek / 2) sent -= kWeek;
        const double sent_week = std::floor(sent / kWeek);
        o.is_sent_the_week_before = sent_week < o.week;
        o.sent = sent - sent_week * kWeek;
        orbits.push_back(o);
    }
    return orbits;
}

TEST(RealOrbitWeek, EveryOrbitOfEachNavigationFileKeepsItsWeekInAZeissRecording) {
    SKIP_WITHOUT_REAL_DATA();
    const std::filesystem::path rinex = support::real_data("rinex");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(rinex)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 12 || std::tolower(static_cast<unsigned char>(name.back())) != 'n') continue;
        SCOPED_TRACE(name);
        ++files;
        const std::vector<support::Orbit> orbits = read_orbits(entry.path().string());
        ASSERT_FALSE(orbits.empty());

        // An hour of epochs from when the first orbit was sent, and the file's orbits in place of the sky's.
        const support::Orbit& first = orbits.front();
        const support::Format& format = support::format_named("zeiss");
        const support::Sky sky = format.sky({.week = first.sent_week(), .start = first.sent, .interval = 30});
        support::ScratchFolder folder;
        const std::string input = format.write(sky, folder.path());
        {
            std::ofstream companion(std::filesystem::path(input).replace_extension(".ORB"), std::ios::binary);
            for (const support::Orbit& orbit : orbits) companion << support::zeiss::ephemeris_block(orbit);
        }
        support::FakeHost host;
        ASSERT_EQ(host.run(input, format.filter), 0) << testing::PrintToString(host.messages);

        const std::map<std::pair<int, double>, int> written = weeks_of_records(host.only("N"));
        int wrong = 0;
        for (const support::Orbit& orbit : orbits) {
            const auto found = written.find({orbit.prn, orbit.toe});
            ASSERT_NE(found, written.end()) << "G" << orbit.prn << " at " << orbit.toe;
            wrong += found->second != orbit.week;
        }
        EXPECT_EQ(wrong, 0) << "of " << orbits.size() << " orbits are written with another week";
    }
    EXPECT_GT(files, 0) << "no navigation file in " << rinex;
}

}  // namespace
