/*
 * Converts real RINEX recordings to the program's own format and back, then lets outside tools
 * judge the result. A Python script compares the values, convbin reads the produced file
 * independently, and rnx2rtkp computes a baseline from two produced files. The fixture works on
 * copies in a scratch folder, and its tests are skipped where the real data is not available.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "io/text_reader.h"
#include "obs/geodesy.h"
#include "platform/format.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace {

using support::real_data;
using testing::HasSubstr;

class RealRinexTest : public ::testing::Test {
protected:
    // Skipping here, before the test body, keeps the bodies from looking for recordings that are
    // not there.
    void SetUp() override { SKIP_WITHOUT_REAL_DATA(); }

    // Copies the recording first, because round_trip_copy deletes its input.
    std::string round_trip(const std::string& name) const {
        folder.copy_in(real_data("rinex/" + name));
        return round_trip_copy(name);
    }

    /// For a file that is in the folder already.
    std::string round_trip_copy(const std::string& name) const {
        // This has to be EXPECT, as ASSERT works only in functions that return void.
        EXPECT_EQ(support::run({QUORREL_PATH, "decode", name}).status, 0);
        // With the input gone, the RINEX file found afterwards can only be the one produced from
        // the OBS file.
        std::filesystem::remove(name);
        // Assumes eight characters and a dot before the extension: "07590920.05o" becomes
        // "07590920.OBS". The program prints the name of what it wrote, and the first line of that
        // is returned.
        const std::string produced = support::run({QUORREL_PATH, "rinex", name.substr(0, 9) + "OBS"}).out;
        return produced.substr(0, produced.find('\n'));
    }

    support::ScratchFolder folder;
};

// An exit status of 0 from the script means agreement; its output is attached so that a failure
// shows which values differ.
void expect_same_values(const std::string& original, const std::string& result) {
    const support::Outcome diff = support::run({"python3", real_data("../tools/rinex_diff.py"), original, result});
    EXPECT_EQ(diff.status, 0) << original << ": " << diff.out << diff.err;
}

// Returns the output's name so that the call can stand directly as an argument of
// expect_same_values.
std::string rewritten_by_convbin(const std::string& path, const std::string& output) {
    support::run({"convbin", "-r", "rinex", "-v", "2.11", "-od", "-o", output, path});
    return output;
}

TEST_F(RealRinexTest, ComesBackWholeAndAnOutsideReaderAgrees) {
    for (const char* name :
         {"07590920.05o", "30400920.05o", "bahr1620.04o", "KOSG0010.95O", "delf0010.21o", "AJAC3550.21O"}) {
        const std::string result = round_trip(name);
        expect_same_values(real_data("rinex/") + name, result);
        expect_same_values(result, rewritten_by_convbin(result, "outside.obs"));
    }
}

/// The same recording some years later: its epoch lines and the header's times name another year.
std::string moved_to(int year, const std::string& rinex) {
    // "END OF HEADER" and its newline take 14 characters, so this picks the blank and two-digit
    // year that open the first epoch line, such as " 05".
    const std::string from = rinex.substr(rinex.find("END OF HEADER\n") + 14, 3);
    std::string moved;
    for (std::string_view rest = rinex; !rest.empty();) {
        std::string line(rest.substr(0, rest.find('\n') + 1));
        rest.remove_prefix(line.size());
        // Only the two year digits are replaced, so the columns stay put. That needs a year whose
        // last two digits are 10 or more, because to_string adds no leading zero: 2028 gives "28".
        if (line.starts_with(from + ' ')) line.replace(1, 2, std::to_string(year % 100));
        // Header labels start at column 60, and the four-digit year of these two lines sits in
        // columns 2 to 5.
        if (line.find("TIME OF FIRST OBS") == 60 || line.find("TIME OF LAST OBS") == 60) {
            line.replace(2, 4, std::to_string(year));
        }
        moved += line;
    }
    return moved;
}

// RINEX 2 epoch lines carry two-digit years, where 80 to 99 mean the 1900s and 00 to 79 the 2000s,
// so 2079 is the last year they can express.
TEST_F(RealRinexTest, ComesBackWholeInLaterYears) {
    for (const int year : {2028, 2052, 2079}) {
        SCOPED_TRACE(year);
        const std::string moved = moved_to(year, support::read_file(real_data("rinex/07590920.05o")));
        const std::string name = platform::format("07590920.%02do", year % 100);
        folder.write(name, moved);
        const std::string result = round_trip_copy(name);
        EXPECT_THAT(support::read_file(result), HasSubstr(platform::format("  %d     4     2", year)));
        expect_same_values(folder.write("original", moved), result);
    }
}

TEST_F(RealRinexTest, GivesTheSameBaseline) {
    const std::string solutions =
        support::run({"rnx2rtkp", "-p", "3", "-f", "2", "-e", "-r", "-3978242.4348", "3382841.1715", "3649902.7667",
                      round_trip("07590920.05o"), round_trip("30400920.05o"), real_data("rinex/07590920.05n")})
            .out;
    // Searching from the second-last character skips the final newline and finds the start of the
    // last line. The reader looks into solutions, which must therefore outlive it.
    io::TextReader last(std::string_view(solutions).substr(solutions.rfind('\n', solutions.size() - 2) + 1));
    last.word();
    last.word();
    // The two words skipped are the date and time. Braces evaluate left to right, so the three
    // reads land in x, y and z; the same calls as function arguments would have no fixed order.
    const obs::Xyz solved{last.real(), last.real(), last.real()};
    EXPECT_LT(obs::distance(solved, {-3976219.6649, 3382372.5435, 3652513.0563}), 0.001);
}

}  // namespace
