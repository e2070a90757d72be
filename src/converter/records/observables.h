#pragma once

#include <array>
#include <cstdint>

namespace converter {

/// The place of a measurement in an `obs` array, and its bit number in a mask.
enum Observable : int { kC1, kL1, kD1, kSecondL1, kP1, kP2, kL2, kD2, kObservables };

template <class T>
using PerObservable = std::array<T, kObservables>;

/// Which values a channel or an epoch holds.
using ObsMask = std::uint16_t;

constexpr ObsMask mask_of(Observable observable) {
    return static_cast<ObsMask>(1 << observable);
}

inline constexpr ObsMask kHasSnr = 0x0100;
inline constexpr ObsMask kHasStatus = 0x0200;
inline constexpr ObsMask kHasL1Lock = 0x0400;
inline constexpr ObsMask kHasAuxByte1 = 0x0800;
inline constexpr ObsMask kHasL2Lock = 0x1000;
inline constexpr ObsMask kHasAuxByte2 = 0x2000;

/// C1, L1 and D1.
inline constexpr ObsMask kSingleFrequency = 0x07;
/// Those, and P1, P2, L2 and D2.
inline constexpr ObsMask kDualFrequency = 0xF7;

constexpr bool has_all(ObsMask mask, ObsMask wanted) {
    return (mask & wanted) == wanted;
}

// The bits of a channel's status.
inline constexpr std::uint8_t kStatusAntiSpoofing = 0x02;
inline constexpr std::uint8_t kStatusLossOfLock = 0x04;
inline constexpr std::uint8_t kStatusSpare = 0x08;

/// The bits of a lock byte that count the losses of lock.
inline constexpr std::uint8_t kLockCounterBits = 0x0F;

// The receiver's units.
inline constexpr double kSecondsPerCodeUnit = 1e-10;
inline constexpr double kCyclesPerPhaseUnit = 0.001;
inline constexpr double kHertzPerDopplerUnit = 0.001;

// Where its counters wrap, in those units.
inline constexpr double kCodeWrap = 4e9;
inline constexpr double kPhaseWrap = 1e7;

/// A code is known only up to multiples of this, in seconds.
inline constexpr double kCodeAmbiguity = 0.1;
/// A phase is known only up to multiples of this, in cycles.
inline constexpr double kPhaseAmbiguity = 10000;

/// Where a measurement's counter wraps; 0 for the Dopplers, which are no counters.
inline constexpr PerObservable<double> kWraps{kCodeWrap, kPhaseWrap, 0,          kPhaseWrap,
                                              kCodeWrap, kCodeWrap,  kPhaseWrap, 0};

}  // namespace converter
