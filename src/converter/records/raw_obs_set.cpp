/*
 * Turns the channel list of one epoch into slots per satellite, then, in a separate step, lifts
 * counters that have wrapped so that the epoch's values can be compared with each other.
 */
#include "converter/records/raw_obs_set.h"

#include <algorithm>

namespace converter {

void CRawObsSet::SetFromRawRec(const CRawRec& record) {
    for (CRawObsSat& sat : sats) sat.valid = false;
    for (const CRawChannel& channel : record.channels) {
        if (channel.sat_index >= kSatellites) continue;
        CRawObsSat& sat = sats[channel.sat_index];
        sat.valid = has_all(channel.mask, kSingleFrequency);
        // A later channel without C1, L1 and D1 also clears the slot that an earlier one filled.
        if (!sat.valid) continue;
        static_cast<RawMeasurements&>(sat) = channel;
        // Receivers without a lock counter use the whole status byte to report trouble.
        const bool flagged = (channel.status & kStatusLossOfLock) != 0;
        sat.loss_of_lock = has_all(channel.mask, kHasL1Lock) ? int{flagged} : channel.status;
        sat.lock_count = channel.l1_lock & kLockCounterBits;
    }
    time = record.time;
    aux_value = record.aux_value;
    obs_mask = record.obs_mask;
}

void CRawObsSet::AlignCounters() {
    for (const Observable k : {kC1, kL1, kSecondL1, kP1, kP2, kL2}) {
        if (!has_all(obs_mask, mask_of(k))) continue;
        const auto taken = [k](const CRawObsSat& sat) {
            return sat.valid && (k <= kL1 || has_all(sat.mask, mask_of(k)));
        };
        double largest = 0;
        for (const CRawObsSat& sat : sats) {
            if (taken(sat)) largest = std::max(largest, sat.obs[k]);
        }
        for (CRawObsSat& sat : sats) {
            // With C1 at 3.9e9 and 0.1e9, the gap of 3.8e9 exceeds half the wrap, 2e9, so the
            // lower one becomes 4.1e9.
            if (taken(sat) && largest - sat.obs[k] > kWraps[k] / 2) sat.obs[k] += kWraps[k];
        }
    }
}

}  // namespace converter
