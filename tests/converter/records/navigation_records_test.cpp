// The navigation message, in each of the three layouts that carry it.

#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "converter/records/vbin_decoder.h"
#include "converter/records/vvar_decoder.h"
#include "support/encoders/varnel_qtrn.h"
#include "support/packing.h"

namespace converter {
namespace {

using support::QtrnLayout;

// The tolerance is relative, so a term sent as zero has to come back as exactly zero. The loop
// runs over sent and indexes decoded without a check, so decoded must be at least as long.
void expect_same(const std::vector<double>& decoded, const std::vector<double>& sent) {
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(decoded[i], sent[i], 1e-12 * std::abs(sent[i])) << i;
}

// Runs each test once per layout. The short blocks go to the binary decoder and the two text
// layouts to the other one, both reached through their common base.
class NavigationRecords : public testing::TestWithParam<QtrnLayout> {
protected:
    bool is_text() const { return GetParam() != QtrnLayout::kShortBlocks; }
    CDecodeGpsData& decoder() { return is_text() ? static_cast<CDecodeGpsData&>(text) : binary; }

    CDecodeVBinGpsData binary;
    CDecodeVVarGpsData text;
    support::Orbit orbit = support::broadcast_orbit(17, 1460, 200000);
};

TEST_P(NavigationRecords, Ephemeris) {
    orbit.ura = 15;
    orbit.health = 33;
    orbit.af2 = -0x1p-53;
    const std::string record = qtrn_ephemeris(GetParam(), orbit);
    CSvEphemeris e;
    ASSERT_EQ(decoder().DecodeEphemeris(record, e), 16);
    const auto terms = [](const auto& o) {
        return std::vector<double>{o.af0,       o.af1, o.af2,  o.tgd,        o.toc,          o.toe,
                                   o.sqrt_a,    o.e,   o.m0,   o.delta_n,    o.omega,        o.omega0,
                                   o.omega_dot, o.i0,  o.idot, o.cuc,        o.cus,          o.crc,
                                   o.crs,       o.cic, o.cis,  1.0 * o.iode, 1.0 * o.health, 1.0 * o.l2_codes};
    };
    expect_same(terms(e), terms(orbit));
    EXPECT_TRUE(e.valid);
    // A ura of 15 gives 2 to the power of 15, which is 32768.
    EXPECT_EQ(e.accuracy, 32768);
    EXPECT_EQ(e.iodc, orbit.iode);
    // The reference time counts from week 1460 modulo 1024, which is 436. The transmit time of the
    // text layouts has the full week 1460, and the binary layout leaves it at 0.
    EXPECT_EQ(e.ref_time, 436 * 604800.0 + orbit.toe);
    EXPECT_EQ(e.transmit_time, is_text() ? 1460 * 604800.0 + orbit.toe - 3600 : 0);

    // Every cut that takes off 13 characters or more must be refused. Shorter cuts are not tried.
    for (std::size_t length = 0; length + 12 < record.size(); ++length) {
        EXPECT_FALSE(decoder().DecodeEphemeris(record.substr(0, length), e)) << length;
    }
    // The whole record had set this flag, so a refused record has to clear it.
    EXPECT_FALSE(e.valid);
}

TEST_P(NavigationRecords, AWordWithACharacterThatNoWordHoldsSpoilsItsRecord) {
    if (!is_text()) GTEST_SKIP() << "a binary word holds any bits";
    const std::string record = qtrn_ephemeris(GetParam(), orbit);
    // The words begin behind the second line break.
    const std::size_t first_word = record.find("\r\n", record.find("\r\n") + 2) + 2;
    const std::size_t last_digit = record.rfind("\r\n") - 1;
    CSvEphemeris e;
    for (const std::size_t at : {first_word + 2, first_word + 5, last_digit}) {
        // 0xB0 and 0xC4 are the digits 0 and D with the top bit set, and G is the first letter
        // past the hex digits.
        for (const char c : {'\xB0', '\xC4', '\n', 'G'}) {
            const std::string damaged = std::string(record).replace(at, 1, 1, c);
            EXPECT_FALSE(decoder().DecodeEphemeris(damaged, e)) << at << ' ' << int{c};
        }
    }
    // An F in the same place is taken, so the refusals above come from the character and not from
    // a changed value.
    ASSERT_EQ(decoder().DecodeEphemeris(std::string(record).replace(first_word + 5, 1, "F"), e), 16);
}

TEST_P(NavigationRecords, Almanac) {
    using std::numbers::pi;
    support::Almanac sent = orbit.almanac();
    // A whole number of steps of 2 to the power of -20 loses nothing in packing, so af0 can be
    // held to 1e-15 below.
    sent.af0 = -43 * 0x1p-20;
    CSvAlmanac a;
    ASSERT_EQ(decoder().DecodeAlmanac(qtrn_almanac(GetParam(), sent), a), 16);
    // Angles are sent in half turns and decoded in radians, hence the division by pi. The decoder
    // gives the axis and not its root, and dividing the root by 5000 brings it near 1, so that one
    // tolerance fits all six terms.
    EXPECT_THAT((std::vector{a.e, a.i / pi, std::sqrt(a.a) / 5000, a.omega0 / pi, a.omega / pi, a.m0 / pi}),
                testing::Pointwise(testing::DoubleNear(2e-6),
                                   {sent.e, sent.inclination, sent.sqrt_a / 5000, sent.omega0, sent.omega, sent.m0}));
    EXPECT_NEAR(a.omega_dot / pi, sent.omega_dot, 0x1p-38);
    EXPECT_NEAR(a.af0, sent.af0, 1e-15);
    EXPECT_NEAR(a.af1, sent.af1, 0x1p-38);
    EXPECT_EQ(a.ref_time, sent.week * 604800.0 + sent.toa);
}

TEST_P(NavigationRecords, IonosphereAndUtc) {
    support::BitPacker page;
    for (const int byte : {0x78, 12, -2, -3, 4, 45, -6, 7, -8}) page.put(byte, 8);
    page.put(-5, 24).put(-300, 32);
    // 36 counts steps of 4096 seconds, which makes 147456. 200 is what eight bits keep of week
    // 968, as 968 - 3 * 256 = 200.
    for (const int byte : {36, 200, 13, 222, 7, 14, 0, 0}) page.put(byte, 8);

    CIonoUtcData p;
    ASSERT_TRUE(decoder().DecodeIonoUtc(qtrn_iono_utc(GetParam(), 968, page.bytes()), p));
    expect_same({p.alpha.begin(), p.alpha.end()}, {12 * 0x1p-30, -2 * 0x1p-27, -3 * 0x1p-24, 4 * 0x1p-24});
    expect_same({p.beta.begin(), p.beta.end()}, {45 * 2048, -6 * 16384, 7 * 65536, -8 * 65536});
    expect_same({p.a1, p.a0, p.utc_tot}, {-5 * 0x1p-50, -300 * 0x1p-30, 147456});
    EXPECT_EQ((std::vector<int>{p.utc_week, p.leap_seconds, p.lsf_week, p.lsf_day, p.leap_seconds_future}),
              (std::vector{200, 13, 222, 7, 14}));
    EXPECT_EQ(p.utc_ref_time, is_text() ? 968 * 604800.0 + 147456 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, NavigationRecords,
                         testing::Values(QtrnLayout::kShortBlocks, QtrnLayout::kCommaSeparated,
                                         QtrnLayout::kFixedColumn));

TEST(EphemerisRecord, IsRefusedWhenItsPartsDoNotBelongTogether) {
    const support::Orbit orbit = support::broadcast_orbit(17, 950, 200000);
    const support::Orbit next = support::broadcast_orbit(17, 950, 207200);
    CSvEphemeris e;
    // Each subframe is whole by itself, but the third comes from an orbit 7200 seconds later than
    // the first two. 0x11 is the satellite number 17.
    const std::string mixed = "\x11" + orbit.subframe(1) + orbit.subframe(2) + next.subframe(3);
    EXPECT_FALSE(CDecodeVBinGpsData().DecodeEphemeris(support::vbin_frame('E', mixed), e));

    const std::string text = qtrn_ephemeris(QtrnLayout::kCommaSeparated, orbit);
    // Points at the 17. Four characters on, past the line end, the next line begins. The damage is
    // in turn a number that cannot be read, a bad first character in that next line, and an extra
    // line before the closing character.
    const std::size_t number = text.find("\n17\r") + 1;
    for (const std::string& damaged :
         {std::string(text).replace(number, 2, "??"), std::string(text).replace(number + 4, 1, "?"),
          std::string(text).insert(text.size() - 1, "1\r\n")}) {
        EXPECT_FALSE(CDecodeVVarGpsData().DecodeEphemeris(damaged, e)) << damaged;
    }
}

}  // namespace
}  // namespace converter
