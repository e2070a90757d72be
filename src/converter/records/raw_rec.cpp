/*
 * Appends channels to an epoch and, once they are filled, brings their counters into range and
 * joins their masks.
 */
#include "converter/records/raw_rec.h"

#include <cmath>

namespace converter {

CRawChannel& CRawRec::add_channel(int satellite_number) {
    CRawChannel& channel = channels.emplace_back();
    const bool fits = satellite_number >= 1 && satellite_number <= UINT8_MAX;
    channel.sat_index = fits ? static_cast<std::uint8_t>(satellite_number - 1) : UINT8_MAX;
    return channel;
}

ObsMask CRawRec::finish() {
    obs_mask = 0;
    for (CRawChannel& channel : channels) {
        for (int k = 0; k < kObservables; ++k) {
            double& value = channel.obs[k];
            // A wrap of 0 would make fmod give NaN, so the Dopplers are passed over; a code of
            // 4.1e9 becomes 0.1e9.
            if (kWraps[k] > 0 && std::abs(value) >= kWraps[k]) value = std::fmod(value, kWraps[k]);
        }
        obs_mask |= channel.mask;
    }
    return obs_mask;
}

}  // namespace converter
