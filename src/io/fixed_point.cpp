#include "io/fixed_point.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace io {
namespace {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
/// Below 2^52, so that the binary point lies inside the significand.
constexpr double kLargest = 1e15;
/// The point and three decimals.
constexpr std::size_t kDecimalsWidth = 4;

/// Exact, with ties to even: a significand of 53 bits times 1000 still fits 64 bits.
std::uint64_t rounded_thousandths(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int shift = kExponentBias + kFractionBits - static_cast<int>(bits >> kFractionBits);
    if (shift >= 64) return 0;
    constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
    const std::uint64_t scaled = ((bits & (kHiddenBit - 1)) | kHiddenBit) * 1000;
    const std::uint64_t odd = (scaled >> shift) & 1;
    return (scaled + (std::uint64_t{1} << (shift - 1)) - 1 + odd) >> shift;
}

/// The decimal point and the three digits of each number below 1000, leading zeros included.
constexpr auto kPointAndThreeDigits = [] {
    std::array<std::array<char, 4>, 1000> table{};
    for (int i = 0; i < 1000; ++i) {
        table[i] = {'.', static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                    static_cast<char>('0' + i % 10)};
    }
    return table;
}();

/// 10^n for n from 0 to 19, the most that 64 bits hold.
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> table{};
    table[0] = 1;
    for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 10;
    return table;
}();

/// Writes `number` so that its last digit lies just before `end`, and gives where its first digit is. Three digits at
/// a time, with copies of a fixed size: this prints most of a RINEX file. A copy of a table entry brings its point
/// along, on the place of the next digit to the left, which is written after it.
template <class Unsigned>
char* put_digits_before(char* end, Unsigned number) {
    for (; number >= 1000; number /= 1000) {
        end -= 3;
        std::memcpy(end - 1, kPointAndThreeDigits[number % 1000].data(), 4);
    }
    // The last one, two or three digits of the table's entry.
    const char* const digits = kPointAndThreeDigits[number].data();
    if (number >= 100) {
        end -= 3;
        std::memcpy(end, digits + 1, 3);
    } else if (number >= 10) {
        end -= 2;
        std::memcpy(end, digits + 2, 2);
    } else {
        *--end = digits[3];
    }
    return end;
}

}  // namespace

bool print_thousandths(std::span<char> field, double value) {
    if (!(std::abs(value) < kLargest)) return false;
    const std::uint64_t thousandths = rounded_thousandths(std::abs(value));
    const std::size_t sign = std::signbit(value) ? 1 : 0;
    // Nothing is written before the text is known to fit: at least "0.000", and no more digits than there is room for
    // beside the sign and the point.
    if (field.size() < sign + kDecimalsWidth + 1) return false;
    const std::size_t room = field.size() - sign - 1;
    if (room < kPowersOfTen.size() && thousandths >= kPowersOfTen[room]) return false;

    const std::uint64_t whole = thousandths / 1000;
    const auto decimals = static_cast<std::uint32_t>(thousandths - whole * 1000);
    char* const point = field.data() + field.size() - kDecimalsWidth;
    std::memcpy(point, kPointAndThreeDigits[decimals].data(), kDecimalsWidth);
    // Arithmetic of 32 bits is the cheaper, and it holds all but the largest values.
    char* const first = whole <= std::numeric_limits<std::uint32_t>::max()
                            ? put_digits_before(point, static_cast<std::uint32_t>(whole))
                            : put_digits_before(point, whole);
    if (sign != 0) first[-1] = '-';
    return true;
}

void append_integer(std::string& text, long value, std::size_t width, char pad) {
    std::array<char, 24> digits;
    const char* const end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    const char* first = digits.begin();
    const auto length = static_cast<std::size_t>(end - first);
    // Zeros go between the sign and the digits, blanks before both.
    if (pad == '0' && value < 0) text += *first++;
    if (length < width) text.append(width - length, pad);
    text.append(first, end);
}

}  // namespace io
