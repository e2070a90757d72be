#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

/// What the reader and the writer of RINEX 2.11 agree on. Columns count from 0.
namespace decoder::rinex {

inline constexpr std::size_t kLabelColumn = 60;
inline constexpr std::size_t kTypesPerLine = 9;
inline constexpr std::size_t kSatelliteColumn = 32;
inline constexpr std::size_t kSatellitesPerLine = 12;
inline constexpr std::size_t kValuesPerLine = 5;
inline constexpr std::size_t kValueWidth = 14;
/// A value, its loss-of-lock digit and its signal-strength digit.
inline constexpr std::size_t kFieldWidth = 16;

/// Bit of the loss-of-lock digit: observed under anti-spoofing.
inline constexpr int kAntiSpoofing = 4;

/// `decode_pgm` of a file that was read from RINEX.
inline constexpr std::array<char, 4> kReaderTag{'R', 'X', 1, 2};

/// The digits 1 to 9 stand for 30 to 50; anything else for unknown.
constexpr std::uint8_t ssi_to_snr(char digit) {
    return static_cast<std::uint8_t>(digit >= '1' && digit <= '9' ? 30 + (digit - '1') * 20 / 8 : 0);
}

constexpr char snr_to_ssi(std::uint8_t snr) {
    return snr == 0 ? '0' : static_cast<char>('1' + (std::clamp<int>(snr, 30, 50) - 30) * 8 / 20);
}

/// The digit that `ssi_to_snr` made this value from. Both conversions truncate, so `snr_to_ssi` alone would lower
/// the even digits by one.
constexpr char restored_ssi(std::uint8_t snr) {
    return snr_to_ssi(snr == 0 || snr == UINT8_MAX ? snr : static_cast<std::uint8_t>(snr + 1));
}

}  // namespace decoder::rinex
