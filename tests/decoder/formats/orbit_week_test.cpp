// An orbit sent in the last hour of a week with its toe in the next goes to the navigation file with the week of toe.

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/formats.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace {

using support::kWeek;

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

class OrbitWeek : public testing::TestWithParam<const char*> {};

TEST_P(OrbitWeek, IsThatOfToe) {
    // From 23:30 on Saturday; each issue comes on the air 40 minutes early, so the first of the new week at 23:20.
    const support::Format& format = support::format_named(GetParam());
    const support::Sky sky = format.sky({.start = kWeek - 1800, .interval = 30, .orbit_lead = 2400});
    support::ScratchFolder folder;
    support::FakeHost host;
    ASSERT_EQ(host.run(format.write(sky, folder.path()), format.filter), 0) << testing::PrintToString(host.messages);

    const std::map<std::pair<int, double>, int> written = weeks_of_records(host.only("N"));
    int sent_the_week_before = 0;
    for (const support::Orbit& orbit : sky.orbits()) {
        const auto found = written.find({orbit.prn, orbit.toe});
        ASSERT_NE(found, written.end()) << "G" << orbit.prn << " at " << orbit.toe;
        EXPECT_EQ(found->second, orbit.week) << "G" << orbit.prn << " at " << orbit.toe;
        sent_the_week_before += orbit.is_sent_the_week_before;
    }
    ASSERT_GT(sent_the_week_before, 0) << "no orbit is sent before the end of the week that its toe follows";

    const std::string navigation = host.only("N");
    ASSERT_EQ(host.run(host.only(), DT_OBS_TO_RINEX), 0);
    const support::OutsideFix fix = support::solve_with_rnx2rtkp(host.only("O"), navigation);
    EXPECT_GE(fix.epochs, sky.scenario().epochs - format.fidelity.epochs_before_fix - 1);
    EXPECT_LE(obs::distance(fix.position, sky.position()), 10);
}

INSTANTIATE_TEST_SUITE_P(Formats, OrbitWeek,
                         testing::Values("rogue_text", "rogue_binary", "rogue_old", "zeiss", "varnel_text",
                                         "novatel_ascii", "novatel_binary"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
