/*
 * Compares the text written for RINEX navigation and observation files, column by column, with
 * what is expected. Headers, ephemeris records, epochs and events are each filled with chosen
 * values and turned into one string, which is checked as a whole so that a shifted column, a
 * missing blank or a wrong line end shows. The values are picked to reach the edges of the format:
 * texts too long for their field, times that carry into the next minute, and satellite lists that
 * need a second line.
 */
#include <gtest/gtest.h>

#include "converter/rinex/formatters.h"
#include "converter/rinex/navigation.h"
#include "converter/rinex/observation.h"

namespace converter {
namespace {

/// Lines as they are written: padded to 80 columns and ended with CR LF.
std::string lines(std::initializer_list<std::string> texts) {
    std::string all;
    // A text may have at most 80 characters: beyond that 80 - text.size() wraps to a huge count
    // and the string constructor throws.
    for (const std::string& text : texts) all += text + std::string(80 - text.size(), ' ') + "\r\n";
    return all;
}

// Week 1000 plus 5 h 1 min 1 s: 1000 * 604800 + 18061.
constexpr double kTime = 604818061;  // 1999-03-07 05:01:01

TEST(RinexTexts, FieldsArePaddedButNeverCut) {
    EXPECT_EQ(FormatText(3, "long"), "long");
    // The exponent of 1e100 takes three digits, and the field comes back empty rather than
    // misshapen.
    EXPECT_EQ(FormatExpD(19, 12, 1e100), "");
    EXPECT_EQ(FormatComment("note"), lines({"note                                                        COMMENT"}));
}

TEST(RinexTexts, NavigationFile) {
    CRinexNavHeader header;
    header.SetDate(CGpsTime(2001, 2, 3, 4, 5, 6));
    // The time 4096.7 is cut to 4096, not rounded up, and the terms left out here are printed as
    // zeros.
    header.FillFrom(
        {.utc_week = 232, .utc_tot = 4096.7, .alpha = {1.1176e-8, -7.45e-9}, .a0 = -2e-9, .leap_seconds = 13});
    EXPECT_EQ(header.Text(), lines({"     2              NAVIGATION DATA                         RINEX VERSION / TYPE",
                                    "QTRN TO RINEX       Q.T.R.N.            03-Feb-01 04:05     PGM / RUN BY / DATE",
                                    "    1.1176D-08 -7.4500D-09  0.0000D+00  0.0000D+00          ION ALPHA",
                                    "    0.0000D+00  0.0000D+00  0.0000D+00  0.0000D+00          ION BETA",
                                    "   -2.000000000000D-09 0.000000000000D+00     4096      232 DELTA-UTC: A0,A1,T,W",
                                    "    13                                                      LEAP SECONDS",
                                    "                                                            END OF HEADER"}));

    // No two values are alike, so swapped fields would show. The last one is a full GPS time and
    // goes out as seconds of its week: 604803600.5 - 604800000 = 3600.5.
    CSvEphemeris ephemeris{
        {-1.23456789e-5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
         604803600.5}};
    // The index counts from zero, so 4 is written as satellite 5.
    ephemeris.sat_index = 4;
    ephemeris.ref_time = kTime;
    CRinexNavRecord record;
    record.FillFrom(ephemeris);
    EXPECT_EQ(record.Text(), lines({" 5 99  3  7  5  1  1.0-1.234567890000D-05 2.000000000000D+00 3.000000000000D+00",
                                    "    4.000000000000D+00 5.000000000000D+00 6.000000000000D+00 7.000000000000D+00",
                                    "    8.000000000000D+00 9.000000000000D+00 1.000000000000D+01 1.100000000000D+01",
                                    "    1.200000000000D+01 1.300000000000D+01 1.400000000000D+01 1.500000000000D+01",
                                    "    1.600000000000D+01 1.700000000000D+01 1.800000000000D+01 1.900000000000D+01",
                                    "    2.000000000000D+01 2.100000000000D+01 2.200000000000D+01 2.300000000000D+01",
                                    "    2.400000000000D+01 2.500000000000D+01 2.600000000000D+01 2.700000000000D+01",
                                    "    3.600500000000D+03"}));
}

TEST(RinexTexts, ObservationHeaderLeavesOutEmptyLines) {
    CRinexObsHeaderSettings settings;
    settings.marker_name = "PILLAR";
    // The observer is not set, yet the OBSERVER / AGENCY line stays because one of its two fields
    // is filled. The marker number has a line to itself, so leaving it empty drops that line.
    settings.agency = "SURVEY";
    settings.antenna_type = "DISC";
    settings.approx_xyz = {1, -2, 3};
    // Not every bit is an observation type with a column: the low byte 0x4F has five bits set, but
    // four types are listed.
    settings.obs_mask = 0x0F4F;
    settings.interval = 0.5;
    settings.first_epoch = kTime;
    // 59.1 s after 05:01:01 carries into the next minute and is written as 05:02 and 0.1 s.
    settings.last_epoch = kTime + 59.1;
    CRinexObsHeader header;
    header.FillFrom(settings);
    EXPECT_EQ(header.Text(), lines({"     2              OBSERVATION DATA    G (GPS)             RINEX VERSION / TYPE",
                                    "QTRN TO RINEX       Q.T.R.N.            01-Jan-70 00:00     PGM / RUN BY / DATE",
                                    "PILLAR                                                      MARKER NAME",
                                    "                    SURVEY                                  OBSERVER / AGENCY",
                                    "                    DISC                                    ANT # / TYPE",
                                    "        1.0000       -2.0000        3.0000                  APPROX POSITION XYZ",
                                    "        0.0000        0.0000        0.0000                  ANTENNA: DELTA H/E/N",
                                    "     1     1                                                WAVELENGTH FACT L1/2",
                                    "     4    C1    L1    D1    L2                              # / TYPES OF OBSERV",
                                    "     0.5                                                    INTERVAL",
                                    "  1999     3     7     5     1    1.000000      GPS         TIME OF FIRST OBS",
                                    "  1999     3     7     5     2    0.100000      GPS         TIME OF LAST OBS",
                                    "                                                            END OF HEADER"}));
}

TEST(RinexTexts, ObservationHeaderKeepsBlankTextsAndCutsLongOnes) {
    CRinexObsHeader header;
    header.marker_name = std::string(70, 'M');
    // Blanks count as content: an empty string would drop the line, while these two keep it with
    // an empty field.
    header.marker_number = "  ";
    header.observer = "OBSERVER OF THE NORTH";
    header.agency = std::string(45, 'A');
    header.antenna_number = " ";
    // 80 columns and CR LF. The substring skips the first two lines of the header and takes the
    // next four, where texts are cut to 60, 20 and 40 characters.
    const std::size_t line = 82;
    EXPECT_EQ(header.Text().substr(2 * line, 4 * line),
              lines({std::string(60, 'M') + "MARKER NAME", std::string(60, ' ') + "MARKER NUMBER",
                     "OBSERVER OF THE NORT" + std::string(40, 'A') + "OBSERVER / AGENCY",
                     std::string(60, ' ') + "ANT # / TYPE"}));
}

TEST(RinexTexts, Epochs) {
    CRinexEpoch epoch{.time = kTime + 0.1, .restart = true, .obs_mask = 0xFF};
    // A zero lli or ssi is written as a blank, so the first value ends in " 6" and the second in
    // "16". The types in the mask 0xFF do not fit the five places of one line, so a second line
    // follows, blank because this satellite has just the three types of its own mask.
    epoch.sats[4] = {.has_l1 = true, .obs = {20000000.5, -3.25, 7}, .lli = {0, 1}, .ssi = {6, 6}, .mask = 0x07};
    EXPECT_EQ(epoch.Text(), lines({" 99  3  7  5  1  1.1000000  1  1G 5                                  0.000000000",
                                   "  20000000.500 6        -3.25016         7.000", ""}));

    // With no observation types the epoch is its satellite list alone. Setting has_l1 is enough to
    // put a satellite on that list, and the thirteenth goes to a continuation line, as one line
    // has room for twelve.
    epoch.obs_mask = 0;
    for (int i = 0; i < 13; ++i) epoch.sats[i].has_l1 = true;
    EXPECT_EQ(epoch.Text(), lines({" 99  3  7  5  1  1.1000000  1 13G 1G 2G 3G 4G 5G 6G 7G 8G 9G10G11G12 0.000000000",
                                   "                                G13"}));
}

TEST(RinexTexts, Events) {
    const std::string name = "P1                                                          MARKER NAME";
    const std::string place = "        1.0000        2.0000        3.0000                  APPROX POSITION XYZ";
    // No time is given here, so the date columns stay blank. The digit after them is the kind of
    // event and the last number is how many header lines follow, which must match or a reader
    // loses its place.
    EXPECT_EQ(CRinexEventWriter::AntennaHeight(1.5),
              lines({"                            4  1",
                     "        1.5000        0.0000        0.0000                  ANTENNA: DELTA H/E/N"}));
    EXPECT_EQ(CRinexEventWriter::SiteName("P1", kTime), lines({" 99  3  7  5  1  1.0000000  4  1", name}));
    EXPECT_EQ(CRinexEventWriter::NewSiteOccupation(kTime, "P1", {1, 2, 3}),
              lines({" 99  3  7  5  1  1.0000000  3  2", name, place}));
    EXPECT_EQ(CRinexEventWriter::StartMoving(kTime, "P1", {1, 2, 3}),
              lines({" 99  3  7  5  1  1.0000000  2  2", name, place}));
}

}  // namespace
}  // namespace converter
