#pragma once

#include <optional>

#include "io/bytes.h"
#include "obs/records.h"

/// Record type 7: one satellite as the tracking loops see it. Pseudorange and phase have to be rebuilt.
namespace decoder::trimble {

struct RawCarrier {
    double lock_count = 0;
    double fraction_m = 0;
    double integrated_m = 0;
    double doppler_hz = 0;
};

struct Satellite7 {
    int prn = 0;
    double time = 0;              ///< seconds of week
    double coarse_range_m = 0;    ///< tells the whole milliseconds of the pseudorange
    double range_fraction_m = 0;  ///< the rest of it
    RawCarrier l1;
    int l1_level = 0;  ///< 0 to 28
    bool l1_half_cycle = false;
    std::optional<RawCarrier> l2;
    std::uint8_t l2_snr = 0;
};

/// Nothing for a short body and for values that no receiver measures: one of those would spoil the satellite's
/// cycle counts for the rest of the file. The satellite number is not checked.
std::optional<Satellite7> parse_satellite7(io::Bytes body);

/// A satellite's clock polynomial; all zero when there is no companion file.
struct SatelliteClock {
    double toc = 0;  ///< seconds of week
    double af0 = 0;  ///< s
    double af1 = 0;  ///< s/s
    double af2 = 0;  ///< s/s^2
};

/// What is remembered of one satellite from epoch to epoch.
class ChannelState {
public:
    /// Rebuilds the observations and counts the cycles on.
    obs::ObsSlot measure(const Satellite7& raw);

    SatelliteClock clock;

private:
    /// In cycles on L1 and in half cycles on L2, which these receivers square.
    struct Count {
        double cycles = 0;
        double integrated = 0;
        double lock = 0;

        /// The slot's flag byte: a lock count that went down shows a slip.
        std::uint8_t take_lock(double lock_count);
    };

    double pseudorange(const Satellite7& raw) const;
    /// Gives by how many cycles the integrated carrier moved.
    double count_l1(const Satellite7& raw);
    void count_l2(const RawCarrier& carrier, double range_fraction_m, double l1_change);

    Count l1_;
    Count l2_;
};

}  // namespace decoder::trimble
