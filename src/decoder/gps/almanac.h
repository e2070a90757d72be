#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "io/bytes.h"
#include "obs/header.h"

namespace decoder {

/// One satellite's almanac. Angles are in semicircles, as they are broadcast.
struct AlmanacEntry {
    std::int32_t prn = 0;
    std::int32_t health = 0;
    double e = 0;
    double sqrt_a = 0;  ///< m^(1/2)
    double omega0 = 0;
    double omega = 0;
    double m0 = 0;
    double toa = 0;        ///< seconds of week
    double incl = 0;       ///< the whole inclination, not its offset from 0.3
    double omega_dot = 0;  ///< semicircles/s
    double af0 = 0;        ///< s
    double af1 = 0;        ///< s/s
    double week = obs::kUnsetWeek;
};

/// The 24 bytes of an almanac page of subframe 4 or 5; nothing for a page that is not about a satellite from 1 to 32.
/// A page carries no week, so that is 0.
std::optional<AlmanacEntry> decode_almanac_page(io::Bytes page);

struct AlmanacTable {
    static constexpr int kSize = 64;

    /// Puts the entry at its satellite's number; false for a number that the table has no place for.
    bool store(const AlmanacEntry& entry);

    /// The almanac text: satellites 1 to 32, six to a block of columns. An entry that holds no GPS orbit is left out
    /// and gets the health 255. False when the write fails.
    bool write(std::FILE* file);

    std::array<AlmanacEntry, kSize> entries;  ///< by satellite number
};

/// The table that lives as long as the library.
extern AlmanacTable almanac_table;

}  // namespace decoder
