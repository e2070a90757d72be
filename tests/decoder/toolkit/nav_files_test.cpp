/*
 * Checks how ephemerides become RINEX navigation text and how that text is read back. Records with
 * distinct field values are written and the text is compared whole, which shows a field in a wrong
 * column. The last test passes files in the old and the new style to the reader and compares the
 * orbits it keeps with those that went in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "decoder/gps/simulated_ephemeris.h"
#include "decoder/toolkit/glonass_nav_writer.h"
#include "decoder/toolkit/nav_reader.h"
#include "decoder/toolkit/nav_text.h"
#include "decoder/toolkit/nav_writer.h"

namespace decoder {
namespace {

using testing::HasSubstr;

// Seconds count from the start of week 1042 and may pass 604800: 611000 gives an orbit of week
// 1043.
BroadcastEphemeris issue_at(int prn, double seconds) {
    return received(support::broadcast_orbit(prn, 1042, seconds));
}

TEST(NavText, ExponentsTakeTheRinexForm) {
    // A three-digit exponent loses its leading zero, so +003 becomes +03, but +100 keeps all three
    // digits.
    EXPECT_EQ(to_d_exponent(" 1.5e+003-2.0E-05 1.0e+100"), " 1.5D+03-2.0D-05 1.0D+100");
}

TEST(NavWriter, HeaderAndRecord) {
    BroadcastEphemeris e;
    e.prn = 7;
    e.week = 1043;
    e.toc = 7216;
    e.toe = 7200;
    // The record holds the square root of the semi-major axis, so 144 is written as 12.
    e.a = 144;
    e.tgd = -2e-9;
    e.health = 63;
    double value = 0;
    // The list follows the order of the record, so these fields read -1 to -17 in the expected
    // text and a swapped pair shows.
    for (double* field : {&e.af0, &e.af1, &e.af2, &e.crs, &e.delta_n, &e.m0, &e.cuc, &e.e, &e.cus, &e.cic, &e.omega0,
                          &e.cis, &e.i0, &e.crc, &e.omega, &e.omega_dot, &e.idot}) {
        *field = --value;
    }
    std::tie(e.iode, e.l2_codes, e.ura, e.iodc) = std::tuple(21, 2, 3, 24);
    EXPECT_EQ(text_written_by([&](std::FILE* file) {
                  EXPECT_TRUE(DecoderTools::write_rinex_nav_header(file, "PELL2BIN"));
                  EXPECT_TRUE(DecoderTools::write_rinex_nav_record(file, e));
              }),
              "     2              NAVIGATION DATA                         RINEX VERSION / TYPE\n"
              "                              PELL2BIN                      PGM / RUN BY / DATE\n"
              "                                                            END OF HEADER\n"
              " 7 00  1  2  2  0 16.0-1.000000000000D+00-2.000000000000D+00-3.000000000000D+00\n"
              "    2.100000000000D+01-4.000000000000D+00-5.000000000000D+00-6.000000000000D+00\n"
              "   -7.000000000000D+00-8.000000000000D+00-9.000000000000D+00 1.200000000000D+01\n"
              "    7.200000000000D+03-1.000000000000D+01-1.100000000000D+01-1.200000000000D+01\n"
              "   -1.300000000000D+01-1.400000000000D+01-1.500000000000D+01-1.600000000000D+01\n"
              "   -1.700000000000D+01 0.000000000000D+00 1.043000000000D+03 2.000000000000D+00\n"
              "    3.000000000000D+00 6.300000000000D+01-2.000000000000D-09 2.400000000000D+01\n"
              "    7.216000000000D+03 0.000000000000D+00 0.000000000000D+00 0.000000000000D+00\n");
}

TEST(NavWriter, PassesOverRecordsThatCannotBeRight) {
    const auto is_written = [](void (*change)(BroadcastEphemeris&)) {
        BroadcastEphemeris e = issue_at(1, 7200);
        change(e);
        return !text_written_by([&](std::FILE* file) { DecoderTools::write_rinex_nav_record(file, e); }).empty();
    };
    // toc may lie half a day, 43200 s, after toe and not a second more.
    EXPECT_TRUE(is_written([](BroadcastEphemeris& e) { e.toc = e.toe + 43200; }));
    EXPECT_FALSE(is_written([](BroadcastEphemeris& e) { e.toc = e.toe + 43201; }));
    EXPECT_FALSE(is_written([](BroadcastEphemeris& e) { e.toc = 600000; }));
    EXPECT_FALSE(is_written([](BroadcastEphemeris& e) { e.prn = 0; }));
    EXPECT_FALSE(is_written([](BroadcastEphemeris& e) { e.a = -1; }));
    EXPECT_FALSE(DecoderTools::write_rinex_nav_record(nullptr, issue_at(1, 7200)));
}

TEST(GlonassNavWriter, RecordEarlyInTheWeekAndHeaderAfterIt) {
    // GLONASS time runs three hours ahead of UTC: 15300 - 10800 = 4500 s is written as 01:15, and
    // 15000 becomes 4200. Each line of the state holds one axis, such as 1, 4, 7 from the three
    // vectors.
    GlonassEphemeris e{5, 1043, 0, 5000, 15300, -1e-4, 2e-12, 15000, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, -3e-7, 1, -2, 0};
    GlonassNavWriter writer;
    EXPECT_EQ(text_written_by([&](std::FILE* file) { EXPECT_TRUE(writer.write_record(file, e)); }),
              " 5 00  1  2  1 15  0.0-1.000000000000D-04 2.000000000000D-12 4.200000000000D+03\n"
              "    1.000000000000D+00 4.000000000000D+00 7.000000000000D+00 1.000000000000D+00\n"
              "    2.000000000000D+00 5.000000000000D+00 8.000000000000D+00-2.000000000000D+00\n"
              "    3.000000000000D+00 6.000000000000D+00 9.000000000000D+00 0.000000000000D+00\n");
    // write_record changes the ephemeris it is given: the same moment now counts from week 1042,
    // as 604800 + 4500 = 609300. The writer keeps the year and the time correction, so the header
    // has to come after the record.
    EXPECT_EQ(std::tuple(e.week, e.time, writer.year()), std::tuple(1042, 609300, 2000));
    EXPECT_THAT(text_written_by([&](std::FILE* file) { writer.write_header(file, 13); }),
                testing::MatchesRegex("     2.01 {11}GLONASS NAVMESS DATA {20}RINEX VERSION / TYPE\n"
                                      "XJ GPS.GLONASS Dec  Corvantis {11}..-...-.. ..:..:..  PGM / RUN BY / DATE\n"
                                      " {22}-3.000000000000D-07 {19}CORR TO SYSTEM TIME\n"
                                      "    13 {54}LEAP SECONDS\n {60}END OF HEADER\n"));
}

TEST(NavReader, KeepsTheNearestRecordOfEachSatelliteInBothStyles) {
    const std::vector all = {issue_at(3, 590000), issue_at(3, 604000), issue_at(3, 611000), issue_at(8, 611000)};
    const std::string old_style =
        text_written_by([&](std::FILE* file) { EXPECT_TRUE(DecoderTools::write_old_rinex_nav(file, "test", all)); });
    // The old style writes years since 1900, so 2000 appears as 100 right after satellite 8.
    EXPECT_THAT(old_style, HasSubstr("\n 8100  1  2  1 33 20.0"));
    const std::string new_style = text_written_by([&](std::FILE* file) {
        DecoderTools::write_rinex_nav_header(file, "");
        for (const BroadcastEphemeris& e : all) {
            // A record without its further lines must be passed over and must not spoil the one
            // after it.
            std::fputs(" 9 99 12 31  0  0  0.0 a record that is cut short\n", file);
            DecoderTools::write_rinex_nav_record(file, e);
        }
    });

    const support::ScratchFolder folder;
    const GpsEpoch first{1042, 603000};
    const GpsEpoch last{1043, 1000};
    for (const std::string& text : {old_style, new_style}) {
        NearestEphemerides nearest;
        // The file name decides as well: the same text yields nothing as test.nav, but is read as
        // test.99n.
        EXPECT_EQ(read_rinex_nav(folder.write("test.nav", text), first, last, nearest), 0);
        EXPECT_EQ(read_rinex_nav(folder.write("test.99n", text), first, last, nearest), 3);
        // Satellites are indexed by their number less one, so [2] is satellite 3, whose issue at
        // 604000 must win over those at 590000 and 611000.
        EXPECT_EQ(nearest[2].distance, 2600);
        EXPECT_EQ(nearest[7].ephemeris.week, 1043);
        BroadcastEphemeris expected = all[1];
        EXPECT_LT(obs::distance(nearest[2].ephemeris.position(last), expected.position(last)), 0.01);
        EXPECT_NEAR(nearest[2].ephemeris.clock_offset(last), expected.clock_offset(last), 1e-14);
    }
}

}  // namespace
}  // namespace decoder
