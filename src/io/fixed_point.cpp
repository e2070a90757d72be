#include "io/fixed_point.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace io {
namespace {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
/// Below 2^52, so that the binary point lies inside the significand.
constexpr double kLargest = 1e15;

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

constexpr auto kThreeDigits = [] {
    std::array<std::array<char, 3>, 1000> table{};
    for (int i = 0; i < 1000; ++i) {
        table[i] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                    static_cast<char>('0' + i % 10)};
    }
    return table;
}();

}  // namespace

bool print_thousandths(std::span<char> field, double value) {
    std::fill(field.begin(), field.end(), ' ');
    if (!(std::abs(value) < kLargest)) return false;

    // Built from its end, three digits at a time.
    std::array<char, 24> text;
    auto first = text.end();
    std::uint64_t rest = rounded_thousandths(std::abs(value));
    const auto prepend_group = [&] {
        first -= 3;
        std::copy_n(kThreeDigits[rest % 1000].begin(), 3, first);
        rest /= 1000;
    };
    prepend_group();
    *--first = '.';
    do {
        prepend_group();
    } while (rest != 0);
    if (*first == '0') first += first[1] == '0' ? 2 : 1;
    if (std::signbit(value)) *--first = '-';

    if (text.end() - first > std::ssize(field)) return false;
    std::copy_backward(first, text.end(), field.end());
    return true;
}

}  // namespace io
