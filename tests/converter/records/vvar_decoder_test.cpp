/*
 * Checks how framed text records are read: first the cutting into lines and typed fields, then
 * whole records turned into epochs, masks and site data. The decoder tests wrap their text with
 * vvar_record or qtrn_epoch and look at both the returned mask and the epoch that DecodeObs fills.
 * Decoder and epoch last for a whole test, so one decode can build on the one before it, as the
 * Doppler test does.
 */
#include "converter/records/vvar_decoder.h"

#include <gtest/gtest.h>

#include "support/encoders/varnel_qtrn.h"

namespace converter {
namespace {

using support::vvar_record;

TEST(VvarText, CutsARecordIntoLinesAndFields) {
    // The blank line yields no entry, which leaves three lines. The extra \r stays in the text, so
    // the fourth field has no number but still gives '\r' as its character.
    const std::string record = vvar_record("!R,  12,abc,\r\r\n\r\n7,0x1F,-3.5e1\r\nno end");
    CVVarString text(record);
    ASSERT_EQ(text.size(), 3U);
    ASSERT_EQ(text[0].size(), 4U);
    EXPECT_EQ(text[0][1].GetUShort(), 12);
    EXPECT_EQ(text[0][1].GetString(), "  12");
    EXPECT_EQ(text[0][1].GetTrimmedString(), "12");
    EXPECT_EQ(text[0][2].GetDouble(), std::nullopt);
    EXPECT_EQ(text[0][3].GetLong(), std::nullopt) << "an empty field must not read the next line";
    EXPECT_EQ(text[0][3].GetChar(), '\r');
    EXPECT_EQ(text[1][1].GetHex(), 31U);
    EXPECT_EQ(text[1][2].GetDouble(), -35);
    EXPECT_TRUE(text[2][0].Equals("no end\x03"));
    // This text has not gone through vvar_record, so it gives no lines, and the three from the
    // earlier parse must be gone too.
    text.Parse("no mark\r\n");
    EXPECT_TRUE(text.empty());
}

TEST(VvarText, ReadsHexadecimalWithASign) {
    // A minus sign wraps the value modulo 2^32: -0x10 comes back as 0xFFFFFFF0. A sign without
    // digits or a second sign gives no value.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"-1", 0xFFFFFFFF}, {" -0x10,", 0xFFFFFFF0}, {"+1f", 0x1F}, {"-", std::nullopt}, {"+-1", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(CVVarField(text).GetHex(), value) << text;
}

TEST(VvarText, QuotedTextsStandBesideNumbers) {
    const auto both = CVVarField("\"P 7\" 1.5,\"next\"").GetQuotedDouble();
    ASSERT_TRUE(both);
    EXPECT_EQ(std::pair(both->text, both->number), std::pair(std::string("P 7"), 1.5));
    EXPECT_EQ(CVVarField("x12\r").GetQuotedUShort().value().number, 12);
    EXPECT_EQ(CVVarField("3\"open,").GetQuoted(), "open");
    EXPECT_FALSE(CVVarField("\"\"x").GetQuotedUShort());
}

class VvarDecoder : public testing::Test {
protected:
    ObsMask decode(const std::string& text, DecodeMode mode = DecodeMode::kDualR) {
        return decoder.DecodeObs(vvar_record(text), epoch, mode);
    }
    ObsMask decode_fixed(double seconds, const std::vector<std::pair<int, std::int64_t>>& phases) {
        support::QtrnEpoch sent{.week = 1000, .seconds = seconds, .channels = {}};
        for (const auto& [prn, phase] : phases) sent.channels.push_back({.prn = prn, .phase = {phase}, .snr = 40});
        return decoder.DecodeObs(qtrn_epoch(support::QtrnLayout::kFixedColumn, sent), epoch, DecodeMode::kDualR);
    }

    CDecodeVVarGpsData decoder;
    CRawRec epoch;
};

TEST_F(VvarDecoder, TheTagSetsTheLayoutOfACommaSeparatedLine) {
    // Some fields are differences: in the first &P row 1 is added to 20 to give 21, and 2 and -4
    // to 100 to give 102 and 96. The last row has one field empty, one unreadable and one absent,
    // and their bits 3, 5 and 7 drop out, leaving a low byte of 0x57.
    const struct {
        std::string tag;
        std::string tail;
        DecodeMode mode;
        ObsMask mask;
        int snr;
        int status;
        PerObservable<double> obs;
    } cases[] = {
        {"#C", "3,4", DecodeMode::kDualR, 0x0F07, 43, 0x04, {100, 20, -3}},
        {"&P", "3,4,1,2,-4,8,9,A,B", DecodeMode::kDualR, 0x3FFF, 40, 0x0E, {100, 20, -3, 21, 102, 96, 8, 9}},
        {"&P", "3,4,1,2,-4,8,9,A,B", DecodeMode::kSingleR, 0x0F07, 40, 0x0E, {100, 20, -3}},
        {"%P", "1,2,-4,8,9,A,B", DecodeMode::kDualR, 0x33F7, 43, 0x0E, {100, 20, -3, 0, 102, 96, 8, 9}},
        {"&P", "3,4,,2,x,8", DecodeMode::kDualR, 0x0F57, 40, 0x0E, {100, 20, -3, 0, 102, 0, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag + ' ' + c.tail);
        EXPECT_EQ(decode("!R,1000,7.5,2\r\n" + c.tag + ",30\r\n*1,9,4000000100,20,-3,40,FF," + c.tail + "\r\n", c.mode),
                  c.mask);
        ASSERT_EQ(epoch.channel_count(), 1);
        const CRawChannel& channel = epoch.channels[0];
        EXPECT_EQ(channel.obs, c.obs);
        EXPECT_EQ(std::tuple(channel.sat_index, channel.snr, channel.status), std::tuple(8, c.snr, c.status));
        EXPECT_EQ(std::tuple(epoch.time, epoch.aux_value, epoch.interval_code), std::tuple(604800007.5, 2, 30));
    }
    // One bad part refuses the whole record, even a channel line that follows a good one.
    for (const char* refused :
         {"!Q,1000,7\r\n&C\r\n*1,9,1\r\n", "!R,1000\r\n&C\r\n*1,9,1\r\n", "!R,1000,7\r\n&\r\n*1,9,1\r\n",
          "!R,1000,7\r\n&C\r\n*1,9,1\r\n*2,x,1\r\n", "!R,1000,7\r\n"}) {
        EXPECT_EQ(decode(refused), 0) << refused;
    }
}

TEST_F(VvarDecoder, FixedColumnDopplersComeFromThePreviousEpoch) {
    EXPECT_EQ(decode_fixed(10, {{3, 99999990}, {40, 5}}), 0x0303);
    EXPECT_EQ(epoch.channels[0].obs[kL1], 9999990);
    // The phase rolls over: from 9999990 to 10 counts as a step of 20, which over 0.1 s is a
    // Doppler of 200. Satellite 4 is new and has nothing to subtract, so its own mask lacks the
    // Doppler bit that the returned mask has.
    EXPECT_EQ(decode_fixed(10.1, {{3, 10}, {4, 10}, {40, 9}}), 0x0307);
    EXPECT_DOUBLE_EQ(epoch.channels[0].obs[kD1], 200);
    EXPECT_EQ(epoch.channels[1].mask, 0x0303);
    EXPECT_EQ(decode_fixed(10.1, {{3, 30}}), 0x0303) << "the same time again";
    decoder.Reset();
    EXPECT_EQ(decode_fixed(11, {{3, 50}}), 0x0303);
}

TEST_F(VvarDecoder, FixedColumnLinesOfAnotherLengthAreSkipped) {
    // The first line is one character short and the second has an x for a number, so just the
    // third is kept. In the comma-separated layout a bad line refuses the record instead.
    EXPECT_EQ(decode("#R 1000      75\r\n"
                     "*0 123456789 12345678   7  40   0   0\r\n"
                     "*1 1234567890 12345678   8  40   x   0\r\n"
                     "*2 1234567890 12345678   9  40   1   4\r\n"),
              0x0303);
    ASSERT_EQ(epoch.channel_count(), 1);
    const CRawChannel& channel = epoch.channels[0];
    EXPECT_EQ(std::tuple(channel.sat_index, channel.snr, channel.status, channel.obs[kC1]),
              std::tuple(8, 43, 4, 1234567890));
}

TEST_F(VvarDecoder, SiteRecords) {
    CSiteRecord site;
    // Seconds come in tenths and heights in thousandths: 75 is 7.5 s and 1875 is 1.875.
    ASSERT_TRUE(decoder.DecodeAntennaHeight(vvar_record("%V 1000      75\r\n*1   1875\r\n"), site));
    EXPECT_EQ(std::tuple(site.time, site.code, site.value), std::tuple(604800007.5, 41, 1.875));
    EXPECT_FALSE(decoder.DecodeAntennaHeight(vvar_record("%V 1000      75\r\n*1   -1\r\n"), site));
    ASSERT_TRUE(decoder.DecodeSite(vvar_record("!T,1000,9\r\n"), site));
    EXPECT_EQ(std::tuple(site.time, site.code), std::tuple(604800009, 40));
    // The description starts after 19 characters and holds 11, so the final ! is cut off.
    ASSERT_TRUE(
        decoder.DecodeSite(vvar_record("%M 1000      75\r\n" + std::string(19, '*') + "ELEVEN LONG!\r\n"), site));
    EXPECT_EQ(site.description, "ELEVEN LONG");
}

}  // namespace
}  // namespace converter
