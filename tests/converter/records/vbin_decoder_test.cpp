/*
 * Packs binary records field by field, frames them and checks what the decoder makes of them. The
 * helpers build a record's head and its channel blocks, and the fixture decodes the framed result
 * into one epoch that later calls in the same test reuse. Decoding returns a mask of the
 * observables found, with 0 for a refused record. The last test skips the decoder and fills a raw
 * record by hand, to check how channels become satellites.
 */
#include "converter/records/vbin_decoder.h"

#include <gtest/gtest.h>

#include "converter/records/raw_obs_set.h"
#include "support/encoders/varnel_qtrn.h"
#include "support/packing.h"

namespace converter {
namespace {

using support::Packer;
using support::vbin_frame;

// Week 1000 and 36005 tenths of a second make the time 604800000 + 3600.5 that the tests expect.
Packer head() {
    return Packer().be<std::uint16_t>(1000).be_integer(36005, 3);
}

std::string short_block(int satellite = 5, int doppler = -1000) {
    Packer block;
    block.byte(satellite).be<std::uint32_t>(4000000123).byte(0xEA).be_integer(10000007, 3);
    return block.be_integer(doppler, 3).byte(0x13).byte(0xFD).bytes();
}

std::string long_block() {
    Packer rest;
    rest.byte(-2).be<std::uint16_t>(0x8000).be<std::int16_t>(-23).be_integer(77, 3).be_integer(-5, 3).byte(9).byte(
        0xFF);
    return short_block() + rest.bytes();
}

class VbinDecoder : public testing::Test {
protected:
    ObsMask decode(const Packer& body, DecodeMode mode = DecodeMode::kDualR, char letter = 'R') {
        return decoder.DecodeObs(vbin_frame(letter, body.bytes()), epoch, mode);
    }
    // at() throws when no channel was decoded, so a test fails there instead of reading past the
    // end.
    const CRawChannel& channel() const { return epoch.channels.at(0); }

    CDecodeVBinGpsData decoder;
    CRawRec epoch;
};

TEST_F(VbinDecoder, ShortBlocksScaleByTheFlags) {
    EXPECT_EQ(decode(head().byte(0x01).raw(short_block())), 0x0F07);
    EXPECT_EQ(epoch.time, 604803600.5);
    EXPECT_EQ(epoch.interval_code, 180);
    // Whole turns of the counters are dropped: 4000000123 leaves 123 above 4000000000, and
    // 10000007 leaves 7 above 10000000. With these flags the Doppler of -1000 is doubled, and with
    // 0x07 below it is taken four times.
    EXPECT_EQ(channel().obs, (PerObservable<double>{123, 7, -2000}));
    EXPECT_EQ((std::vector<int>{channel().sat_index, channel().snr, channel().status, channel().l1_lock,
                                channel().aux_byte1}),
              (std::vector{4, 33, 0x04, 0x13, 0xFD}));

    decode(head().byte(0x07).raw(short_block()));
    EXPECT_EQ(epoch.interval_code, 180);
    EXPECT_EQ(channel().snr, 36);
    EXPECT_EQ(channel().obs[kD1], -4000);
    // 0x800000, the lowest 24-bit value, marks a missing Doppler, so bit 2 drops out of the mask
    // and 0x0F07 becomes 0x0F03.
    EXPECT_EQ(decode(head().byte(0).raw(short_block(5, 0x800000))), 0x0F03);
}

TEST_F(VbinDecoder, LongBlocksAndTheSecondLayoutFollowTheMode) {
    const Packer body = head().byte(0x80).raw(long_block()).raw(long_block());
    EXPECT_EQ(decode(body), 0x3FEF);
    // Some values of the long part are differences to the short one: 7 - 2 = 5 and 123 - 23 = 100.
    // The 0x8000 marks a missing value, which reads as 0 and clears bit 4 of the mask.
    EXPECT_EQ(channel().obs, (PerObservable<double>{123, 7, -4000, 5, 0, 100, 77, -20}));
    EXPECT_EQ(channel().status, 0x0E);
    EXPECT_EQ(decode(body, DecodeMode::kSingleR), 0x0F07);
    // Still two after a second decode into the same epoch, so channels do not pile up.
    EXPECT_EQ(epoch.channel_count(), 2);
    // A record whose letter does not fit the mode is refused, here an R for kDualQ and below a Q
    // for kDualR.
    EXPECT_EQ(decode(body, DecodeMode::kDualQ), 0);

    const Packer second = head().byte(-3).at(18).raw(short_block());
    EXPECT_EQ(decode(second, DecodeMode::kDualR, 'Q'), 0);
    EXPECT_EQ(decode(second, DecodeMode::kDualQ, 'Q'), 0x0F07);
    EXPECT_EQ(epoch.aux_value, -3);
    EXPECT_EQ(channel().snr, 36);
}

TEST_F(VbinDecoder, EveryChecksumIsAcceptedWhicheverOfItsBytesIsEscaped) {
    // The filling takes the sum through all of its values, 0xFDxx to 0xFFxx among them.
    Packer body = head().byte(0);
    for (int i = 0; i < 20; ++i) body.raw(std::string(14, '\0'));
    std::string bytes = body.bytes();
    // Starts behind the six bytes of head and flags. At the end 280 bytes of 0xFC add up to 70560,
    // more than 16 bits hold, so the sum has passed its highest values on the way.
    for (std::size_t i = 6; i < bytes.size(); ++i) {
        for (const int value : {1, 2, 3, 0xFC}) {
            bytes[i] = static_cast<char>(value);
            ASSERT_NE(decode(Packer().raw(bytes)), 0) << i;
        }
    }
    EXPECT_EQ(epoch.channel_count(), 20);
}

TEST_F(VbinDecoder, NoChangedOrMissingByteGoesUnnoticed) {
    const std::string frame = vbin_frame('R', head().byte(0x80).raw(long_block()).bytes());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        std::string changed = frame;
        changed[i] ^= 0x04;
        EXPECT_EQ(decoder.DecodeObs(changed, epoch, DecodeMode::kDualR), 0) << i;
        // The end byte is put back after each cut, so a shortened frame still looks finished. With
        // only the last byte cut this restores the whole frame, the one case that must decode.
        EXPECT_EQ(decoder.DecodeObs(frame.substr(0, i) + '\xFF', epoch, DecodeMode::kDualR) != 0, i + 1 == frame.size())
            << i;
    }
}

TEST_F(VbinDecoder, SiteRecords) {
    CSiteRecord site;
    const int codes[] = {50, 30, 20, 50, 40, 70, 60, 50};
    for (int stored = 0; stored < 8; ++stored) {
        ASSERT_TRUE(decoder.DecodeSite(support::vbin_site(1000, 5, stored, "TWELVE CHARS", "pillar"), site));
        EXPECT_EQ(site.code, codes[stored]);
    }
    EXPECT_EQ(site.name + '|' + site.description, "TWELVE CHARS|pillar");
    ASSERT_TRUE(decoder.DecodeSite(vbin_frame('M', head().zeros(10).bytes()), site));
    EXPECT_EQ(site.code, 40);
    ASSERT_TRUE(decoder.DecodeAntennaHeight(support::vbin_antenna_height(1000, 5, 1.875), site));
    EXPECT_EQ(std::tuple(site.time, site.code, site.value), std::tuple(604800005.0, 41, 1.875));
}

TEST(RawObsSet, TakesCompleteChannelsOfRealSatellitesAndAlignsTheirCounters) {
    CRawRec record;
    const auto add = [&](int number, ObsMask mask, double code) {
        CRawChannel& channel = record.add_channel(number);
        channel.mask = mask;
        channel.status = kStatusAntiSpoofing;
        channel.obs[kC1] = channel.obs[kP2] = code;
    };
    // Satellite 4 lacks bit 2, which the first three have, and is the one real satellite left out.
    add(1, 0x0727, 3.9e9);
    add(2, 0x0307, 1e9);
    add(3, 0x0727, 2e9);
    add(4, 0x0303, 1);
    // 261 is 256 + 5 and would pass for satellite 5 if it were cut to one byte.
    for (const int no_satellite : {0, 33, 261}) add(no_satellite, 0x0707, 1);
    record.finish();

    CRawObsSet set;
    set.SetFromRawRec(record);
    EXPECT_EQ(std::ranges::count(set.sats, true, &CRawObsSat::valid), 3);
    EXPECT_EQ(set.sats[0].loss_of_lock, 0);
    EXPECT_EQ(set.sats[1].loss_of_lock, 2);
    // The code of satellite 2 lies 2.9e9 below the 3.9e9 of the first, more than half a turn of
    // 4e9, so one turn is added and 1e9 becomes 5e9. The 2e9 of satellite 3 is only 1.9e9 below
    // and stays.
    set.AlignCounters();
    EXPECT_EQ(set.sats[1].obs[kC1], 5e9);
    EXPECT_EQ(set.sats[1].obs[kP2], 1e9);
    EXPECT_EQ(set.sats[2].obs[kC1], 2e9);
}

}  // namespace
}  // namespace converter
