/*
 * Sends known orbits and almanacs through the encoders of the simulation and checks that the
 * decoders give back the same values. Ephemerides arrive in two ways, as subframes and as a
 * receiver's binary block, and both end in expect_elements(). Almanac entries are decoded from a
 * page, collected in an AlmanacTable and compared as the text that the table writes. The week
 * tests depend on a switch in DecoderTools that is shared by the whole program and must be put
 * back.
 */
#include <algorithm>
#include <numbers>

#include <gtest/gtest.h>

#include "decoder/gps/almanac.h"
#include "decoder/gps/receiver_blocks.h"
#include "decoder/gps/simulated_ephemeris.h"
#include "support/packing.h"

namespace decoder {
namespace {

using support::Orbit;

// Compares the fields through a table of member pointers, to within the few last places that
// EXPECT_DOUBLE_EQ allows. The orbit has the root of the semi-major axis, the ephemeris its
// square. The simulation has a single issue number, so both iode and iodc are held against it.
// Health, ura and l2_codes are left to the caller.
void expect_elements(const BroadcastEphemeris& got, const Orbit& orbit) {
    using E = BroadcastEphemeris;
    const std::pair<double E::*, double> elements[] = {
        {&E::toc, orbit.toc},     {&E::af0, orbit.af0},       {&E::af1, orbit.af1},
        {&E::af2, orbit.af2},     {&E::tgd, orbit.tgd},       {&E::toe, orbit.toe},
        {&E::e, orbit.e},         {&E::m0, orbit.m0},         {&E::delta_n, orbit.delta_n},
        {&E::omega, orbit.omega}, {&E::omega0, orbit.omega0}, {&E::omega_dot, orbit.omega_dot},
        {&E::i0, orbit.i0},       {&E::idot, orbit.idot},     {&E::a, orbit.sqrt_a * orbit.sqrt_a},
        {&E::cuc, orbit.cuc},     {&E::cus, orbit.cus},       {&E::crc, orbit.crc},
        {&E::crs, orbit.crs},     {&E::cic, orbit.cic},       {&E::cis, orbit.cis}};
    for (const auto& [field, value] : elements) EXPECT_DOUBLE_EQ(got.*field, value);
    EXPECT_EQ(std::tie(got.prn, got.week, got.iode, got.iodc), std::tie(orbit.prn, orbit.week, orbit.iode, orbit.iode));
}

TEST(Subframes, CarryEveryElement) {
    for (int prn = 1; prn <= 32; ++prn) {
        Orbit orbit = support::broadcast_orbit(prn, 950, 300000);
        // Runs from -15 to 16 units of 2^-55, so that negative values, zero and positive values
        // all pass through the field.
        orbit.af2 = std::ldexp(prn - 16, -55);
        orbit.health = 2 * (prn - 1);
        const BroadcastEphemeris got = received(orbit);
        expect_elements(got, orbit);
        EXPECT_EQ(std::tie(got.ura, got.l2_codes), std::tie(orbit.ura, orbit.l2_codes));
        // The health sent is even and runs from 0 to 62. Satellite 16 sends 30 and gives 0,
        // satellite 17 sends 32 and gives 1: only the top one of the six bits counts.
        EXPECT_EQ(got.health, prn > 16 ? 1 : 0);
    }
}

TEST(Subframes, WeekRules) {
    const auto week_of = [](int week, double toc) { return received({.prn = 1, .week = week, .toc = toc}).week; };
    // A week below 400 is taken to lie one cycle of 1024 later: 399 becomes 1423, while 400 stays.
    EXPECT_EQ(week_of(399, 16), 1423);
    EXPECT_EQ(week_of(400, 16), 400);
    // With a toc of 0 the adjustment adds one more week, 20 + 1024 + 1 = 1045. Switched off, it
    // gives 1044.
    EXPECT_EQ(week_of(20, 0), 1045);
    DecoderTools::set_week_adjust(false);
    EXPECT_EQ(week_of(20, 0), 1044);
    // Later tests in the same process expect the adjustment to be on.
    DecoderTools::set_week_adjust(true);
}

TEST(Subframes, FromHexadecimalText) {
    const std::string bytes = support::broadcast_orbit(5, 950, 0).subframe(2);
    // The text may be unbroken or have separators between groups. The last form passes 3 as the
    // distance from one byte to the next, two digits and a comma.
    for (const auto& got : {subframe_from_hex(support::hex(bytes)), subframe_from_hex(support::hex(bytes, 3, "  ")),
                            subframe_from_hex(support::hex(bytes, 1, ","), 3)}) {
        ASSERT_TRUE(got);
        EXPECT_EQ(io::as_text(*got), bytes);
    }
    EXPECT_FALSE(subframe_from_hex(support::hex(bytes.substr(1))));
    // At three characters a byte, position 30 is the first digit of byte 10, and G is no
    // hexadecimal digit.
    EXPECT_FALSE(subframe_from_hex(support::hex(bytes, 1, " ").replace(30, 1, "G"), 3));
}

TEST(AlmanacPage, CarriesEveryElement) {
    using A = AlmanacEntry;
    for (int prn = 1; prn <= 32; ++prn) {  // some have an eccentricity with the top bit set
        support::Almanac sent = support::broadcast_orbit(prn, 950, 300000).almanac();
        // Reaches 224 for satellite 32, so all eight bits of the health are needed.
        sent.health = 7 * prn;
        const std::optional<A> got = decode_almanac_page(io::as_bytes(sent.page()));
        ASSERT_TRUE(got);
        EXPECT_EQ(std::tie(got->prn, got->health), std::tie(sent.prn, sent.health));
        const std::pair<double A::*, double> elements[] = {
            {&A::e, sent.e},           {&A::toa, sent.toa},       {&A::incl, sent.inclination},
            {&A::sqrt_a, sent.sqrt_a}, {&A::omega0, sent.omega0}, {&A::omega_dot, sent.omega_dot},
            {&A::omega, sent.omega},   {&A::m0, sent.m0},         {&A::af0, sent.af0},
            {&A::af1, sent.af1}};
        for (const auto& [field, value] : elements) EXPECT_DOUBLE_EQ((*got).*field, value);
    }
    for (const int prn : {0, 33}) EXPECT_FALSE(decode_almanac_page(io::as_bytes(support::Almanac{.prn = prn}.page())));
}

TEST(AlmanacTable, WritesColumnsAndMarksEntriesWithoutAnOrbit) {
    AlmanacTable table;
    // Angles are held in half turns and written in degrees: -0.5 gives -90. The inclination is
    // written as its excess over 0.30, (0.31 - 0.30) * 180 = 1.8, the node rate in thousandths of
    // a degree, and the clock terms are multiplied by 1e9.
    table.store({3, 0x3f, 0.0123456, 5153.64, -0.5, 0.25, 1.0 / 3, 61440, 0.31, -2.5e-9, 1.5e-5, -3.64e-12, 950});
    // A root of 5000 is not taken for an orbit, where the 5153 of the next test is: the entry gets
    // no column and its health reads 255.
    table.store({.prn = 4, .sqrt_a = 5000});
    EXPECT_EQ(text_written_by([&](std::FILE* file) { EXPECT_TRUE(table.write(file)); }),
              "         3\n        3f\n  0.012346\n    5153.6\n   -90.000\n    45.000\n    60.000\n     61440\n"
              "    1.8000\n-0.0004500\n   15000.0\n     -0.00\n       950\n\n");
    EXPECT_EQ(table.entries[4].health, 255);
    EXPECT_FALSE(table.store({.prn = 64}));
}

TEST(AlmanacTable, BreaksIntoBlocksOfSix) {
    const struct {
        // Even an empty table writes one block. Satellites 1 to 6 fill a block and a second one
        // without entries follows, while 27 to 32, also six, make just one. Number 33 is not
        // written.
        int first, last, blocks;
    } cases[] = {{1, 0, 1}, {1, 5, 1}, {1, 6, 2}, {1, 7, 2}, {27, 33, 1}, {1, 32, 6}};
    for (const auto& c : cases) {
        AlmanacTable table;
        for (int prn = c.first; prn <= c.last; ++prn) table.store({.prn = prn, .sqrt_a = 5153});
        const std::string text = text_written_by([&](std::FILE* file) { table.write(file); });
        // A block has 13 rows and a blank line, thus 14 line ends, and an entry adds 13 fields of
        // 10 characters. For 1 to 7 that is 14 * 2 + 130 * 7 = 938.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14 * c.blocks) << c.first << " to " << c.last;
        EXPECT_EQ(text.size(), 14 * c.blocks + 130 * (std::min(c.last, 32) - c.first + 1));
    }
}

TEST(ReceiverBlocks, EphemerisBlock) {
    constexpr double kPi = std::numbers::pi;
    const Orbit o = support::broadcast_orbit(9, 950, 300000);
    support::Packer block;
    block.at(2).be<std::uint16_t>(o.week).be<std::uint16_t>(o.iode).at(7).byte(o.iode);
    block.at(12).be<std::int32_t>(o.toc).be<std::int32_t>(o.toe);
    // The order is that of the block and must not be changed. The block holds angles in half
    // turns, the orbit in radians, hence the division by pi; the radius terms crs and crc, e and
    // the clock terms go in as they are.
    for (const double value : {o.tgd, o.af2, o.af1, o.af0, o.crs, o.delta_n / kPi, o.m0 / kPi, o.cuc / kPi, o.e,
                               o.cus / kPi, o.sqrt_a, o.cic / kPi, o.omega0 / kPi, o.cis / kPi, o.i0 / kPi, o.crc,
                               o.omega / kPi, o.omega_dot / kPi, o.idot / kPi}) {
        block.be<double>(value);
    }
    const io::Bytes bytes = io::as_bytes(block.bytes());
    const auto got = parse_ephemeris_block(9, bytes, std::endian::big);
    ASSERT_TRUE(got);
    expect_elements(*got, o);
    EXPECT_TRUE(got->is_valid());
    EXPECT_FALSE(parse_ephemeris_block(9, bytes.first(kEphemerisBlockSize - 1), std::endian::big));
}

}  // namespace
}  // namespace decoder
