/*
 * Turns the 24-bit data words of GPS navigation subframes into ephemerides, almanacs and
 * ionosphere/UTC pages in physical units. The entry points wrap the words in Subframe, which
 * addresses fields by word number and bit position, and multiply the raw integers by the scale of
 * each field. An ephemeris takes three subframes, which must agree on their issue number; the
 * other two take one each and are not checked here. Parity is not looked at, so the words must
 * arrive as plain data bits.
 */
#include "converter/records/nav_message.h"

#include <numbers>

#include "converter/orbit/gps_time.h"
#include "converter/records/nav_words.h"

namespace converter {
namespace {

// Scale factors: kScaleN is 2^-N and kAngleN is π 2^-N, which turns semicircles into radians. Navigation files have
// always been made with these 14 digits.
constexpr double kScale5 = 0x1p-5;
constexpr double kScale11 = 0x1p-11;
constexpr double kScale19 = 0x1p-19;
constexpr double kScale20 = 9.5367431640626e-7;
constexpr double kScale21 = 4.7683715820313e-7;
constexpr double kScale24 = 5.9604644775391e-8;
constexpr double kScale27 = 7.4505805969238e-9;
constexpr double kScale29 = 1.8626451492310e-9;
constexpr double kScale30 = 9.3132257461548e-10;
constexpr double kScale31 = 4.6566128730774e-10;
constexpr double kScale33 = 1.1641532182693e-10;
constexpr double kScale38 = 3.6379788070917e-12;
constexpr double kScale43 = 1.1368683772162e-13;
constexpr double kScale50 = 8.8817841970013e-16;
constexpr double kScale55 = 2.7755575615629e-17;
constexpr double kAngle19 = 5.9921124526783e-6;
constexpr double kAngle23 = 3.7450702829239e-7;
constexpr double kAngle31 = 1.4629180792672e-9;
constexpr double kAngle38 = 1.1429047494275e-11;
constexpr double kAngle43 = 3.5715773419608e-13;

constexpr double kEphemerisTimeUnit = 16;  // s
constexpr double kAlmanacTimeUnit = 4096;  // s
// The almanac broadcasts its inclination as an offset from this value, 0.3 semicircles or 54
// degrees.
constexpr double kNominalInclination = 0.3 * std::numbers::pi;

/// The user range accuracy of each index, in metres.
constexpr std::array<double, 16> kAccuracies{2,  2.8, 4,   5.7, 8,    11.3, 16,   32,
                                             64, 128, 256, 512, 1024, 2048, 4096, 32768};

/// The fields of a subframe, by the word numbers of ICD-GPS-200.
class Subframe {
public:
    explicit Subframe(const SubframeWords& words) : words_(words) {}

    // Word 3 is stored at index 0, as the first two words of a subframe are not kept. `number`
    // must lie from 3 to 10, and nothing checks it.
    std::uint32_t word(int number) const { return words_[number - 3]; }
    // Position 0 is the most significant data bit. The result has 16 bits, so a longer field must
    // be read with GetBits() itself, as decode_almanac() does for its 24-bit root.
    std::uint16_t bits(int number, int position, int length) const {
        return static_cast<std::uint16_t>(GetBits(word(number), position, length));
    }
    std::int32_t signed_bits(int number, int position, int length) const {
        return GetSignedBits(word(number), position, length);
    }
    /// Byte 1, 2 or 3 of a word.
    std::uint8_t byte(int number, int k) const { return GetWordByte(word(number), k); }
    std::int16_t signed_byte(int number, int k) const {
        return static_cast<std::int16_t>(io::sign_extend(byte(number, k), 8));
    }
    std::int32_t signed24(int number) const { return SignExtend24(word(number)); }
    /// The 32 bits that begin in this word and fill the next.
    std::int32_t signed32(int number) const { return GetSigned32(word(number), word(number + 1)); }
    std::uint32_t unsigned32(int number) const { return GetUnsigned32(word(number), word(number + 1)); }

private:
    // Only a reference, so the words must outlive this object.
    const SubframeWords& words_;
};

// Numbers start at 1 and indices at 0: 1 gives 0 and 32 gives 31. Zero, a negative or a too large
// number gives UINT16_MAX, which names no satellite; callers must check the index before they use
// it in a table.
std::uint16_t index_of(int satellite_number) {
    const bool fits = satellite_number >= 1 && satellite_number <= UINT16_MAX;
    return fits ? static_cast<std::uint16_t>(satellite_number - 1) : UINT16_MAX;
}

void decode_subframe1(Subframe in, CSvEphemeris& eph) {
    eph.week = in.bits(3, 0, 10);
    eph.l2_codes = in.bits(3, 10, 2);
    // Four bits give 0 to 15, so the index cannot leave the table of 16; an index of 3 means 5.7
    // m.
    eph.accuracy = kAccuracies[in.bits(3, 12, 4)];
    eph.health = in.bits(3, 16, 6);
    // The issue number is split: its two high bits stand in word 3 and its low eight in word 8.
    // High bits of 1 and a low byte of 42 give 256 + 42 = 298.
    eph.iodc = in.bits(3, 22, 2) << 8 | in.byte(8, 1);
    eph.l2p_flag = in.bits(4, 0, 1);
    eph.tgd = in.signed_byte(7, 3) * kScale31;
    eph.toc = in.bits(8, 8, 16) * kEphemerisTimeUnit;
    eph.af2 = in.signed_byte(9, 1) * kScale55;
    eph.af1 = in.signed_bits(9, 8, 16) * kScale43;
    eph.af0 = in.signed_bits(10, 0, 22) * kScale31;
}

void decode_subframe2(Subframe in, CSvEphemeris& eph) {
    eph.iode = in.byte(3, 1);
    eph.crs = in.signed_bits(3, 8, 16) * kScale5;
    eph.delta_n = in.signed_bits(4, 0, 16) * kAngle43;
    // Takes the last 8 bits of word 4, after the 16 of delta_n, and all 24 of word 5. Other 32-bit
    // fields are split in the same way.
    eph.m0 = in.signed32(4) * kAngle31;
    eph.cuc = in.signed_bits(6, 0, 16) * kScale29;
    // The eccentricity and the root of the axis are unsigned; a signed read would turn their upper
    // half negative.
    eph.e = in.unsigned32(6) * kScale33;
    eph.cus = in.signed_bits(8, 0, 16) * kScale29;
    eph.sqrt_a = in.unsigned32(8) * kScale19;
    eph.a = eph.sqrt_a * eph.sqrt_a;
    eph.toe = in.bits(10, 0, 16) * kEphemerisTimeUnit;
    eph.fit_interval = in.bits(10, 16, 1) == 0 ? 4 : 6;
}

void decode_subframe3(Subframe in, CSvEphemeris& eph) {
    eph.cic = in.signed_bits(3, 0, 16) * kScale29;
    eph.omega0 = in.signed32(3) * kAngle31;
    eph.cis = in.signed_bits(5, 0, 16) * kScale29;
    eph.i0 = in.signed32(5) * kAngle31;
    eph.crc = in.signed_bits(7, 0, 16) * kScale5;
    eph.omega = in.signed32(7) * kAngle31;
    eph.omega_dot = in.signed24(9) * kAngle43;
    // Starts at bit 8, because the first byte of word 10 is the issue number that
    // decode_ephemeris() compares.
    eph.idot = in.signed_bits(10, 8, 14) * kAngle43;
}

}  // namespace

std::optional<int> decode_ephemeris(int satellite_number, const EphemerisWords& words, CSvEphemeris& ephemeris) {
    ephemeris.sat_index = index_of(satellite_number);
    decode_subframe1(Subframe(words[0]), ephemeris);
    decode_subframe2(Subframe(words[1]), ephemeris);
    decode_subframe3(Subframe(words[2]), ephemeris);
    ephemeris.ref_time = gps_seconds(ephemeris.week, ephemeris.toe);
    // Subframes 2 and 3 both carry the issue number. If they differ, the halves of the orbit come
    // from different sets and must not be combined; the fields are filled all the same, but the
    // result is marked invalid.
    ephemeris.valid = Subframe(words[2]).byte(10, 1) == ephemeris.iode;
    return ephemeris.valid ? std::optional<int>(ephemeris.sat_index) : std::nullopt;
}

// The week must come from the caller, since these words give only the time within it. The result
// is marked valid whatever the words hold.
int decode_almanac(int satellite_number, std::uint16_t week, const SubframeWords& words, CSvAlmanac& almanac) {
    const Subframe in(words);
    almanac.sat_index = index_of(satellite_number);
    almanac.week = week;
    almanac.e = in.bits(3, 8, 16) * kScale21;
    almanac.toa = in.byte(4, 1) * kAlmanacTimeUnit;
    almanac.i = in.signed_bits(4, 8, 16) * kAngle19 + kNominalInclination;
    almanac.omega_dot = in.signed_bits(5, 0, 16) * kAngle38;
    almanac.health = in.byte(5, 3);
    const double sqrt_a = GetBits(in.word(6), 0, kWordBits) * kScale11;
    almanac.a = sqrt_a * sqrt_a;
    almanac.omega0 = in.signed24(7) * kAngle23;
    almanac.omega = in.signed24(8) * kAngle23;
    almanac.m0 = in.signed24(9) * kAngle23;
    almanac.af1 = in.signed_bits(10, 8, 11) * kScale38;
    // The clock offset has 11 bits, split around af1: the high eight with the sign in byte 1, the
    // low three at bit 19. A byte of 0xFF and low bits of 5 give -1 * 8 + 5 = -3.
    almanac.af0 = (in.signed_byte(10, 1) * 8 + in.bits(10, 19, 3)) * kScale20;
    almanac.ref_time = gps_seconds(week, almanac.toa);
    almanac.valid = true;
    return almanac.sat_index;
}

void decode_iono_utc(const SubframeWords& words, CIonoUtcData& page) {
    const Subframe in(words);
    page.alpha = {in.signed_byte(3, 2) * kScale30, in.signed_byte(3, 3) * kScale27, in.signed_byte(4, 1) * kScale24,
                  in.signed_byte(4, 2) * kScale24};
    page.beta = {in.signed_byte(4, 3) * 0x1p11, in.signed_byte(5, 1) * 0x1p14, in.signed_byte(5, 2) * 0x1p16,
                 in.signed_byte(5, 3) * 0x1p16};
    page.a1 = in.signed24(6) * kScale50;
    // The 32 bits are 24 from word 7 and 8 from word 8. The factor is a double, so the product is
    // not formed in an int: -1 and a byte of 254 give -256 + 254 = -2.
    page.a0 = (in.signed24(7) * 256.0 + in.byte(8, 1)) * kScale30;
    page.utc_tot = in.byte(8, 2) * kAlmanacTimeUnit;
    // Only the low eight bits of the week; the scan pass later resolves them to a whole week near
    // the observations.
    page.utc_week = in.byte(8, 3);
    page.leap_seconds = in.signed_byte(9, 1);
    page.lsf_week = in.byte(9, 2);
    page.lsf_day = in.byte(9, 3);
    page.leap_seconds_future = in.signed_byte(10, 1);
}

}  // namespace converter
