#pragma once

#include <vector>

#include "converter/records/observables.h"

namespace converter {

/// What the receiver measured of one satellite, in its own units.
///
/// It measures each satellite at the arrival of the signal that left at the epoch's time, against its own free-running
/// clock. Phase and Doppler grow with the range.
struct RawMeasurements {
    void set(Observable observable, double value) {
        obs[observable] = value;
        mask |= mask_of(observable);
    }

    PerObservable<double> obs{};
    std::uint8_t snr = 0;
    std::uint8_t status = 0;
    std::uint8_t l1_lock = 0;
    std::uint8_t aux_byte1 = 0;  ///< not interpreted
    std::uint8_t l2_lock = 0;
    std::uint8_t aux_byte2 = 0;  ///< not interpreted
    ObsMask mask = 0;
    /// For a Doppler that the decoder derived from the phases, the span that it is the mean rate over, in seconds
    /// (negative where the times went back); 0 for a measured one.
    double doppler_span = 0;
};

/// One channel of the receiver.
struct CRawChannel : RawMeasurements {
    void Clear() { *this = {}; }

    std::uint8_t sat_index = 0;  ///< may name no satellite
};

/// One epoch as its record lists it.
struct CRawRec {
    void Clear() { *this = {}; }
    int channel_count() const { return static_cast<int>(channels.size()); }

    /// Appends a cleared channel. A satellite number that no index holds gets an index of no satellite.
    CRawChannel& add_channel(int satellite_number);

    /// Reduces the codes and phases to the range of their counters, and collects `obs_mask`, which it gives.
    ObsMask finish();

    double time = 0;                  ///< continuous GPS seconds
    double aux_value = 0;             ///< not interpreted
    std::uint16_t interval_code = 0;  ///< not interpreted
    ObsMask obs_mask = 0;             ///< the masks of all channels together
    std::vector<CRawChannel> channels;
};

}  // namespace converter
