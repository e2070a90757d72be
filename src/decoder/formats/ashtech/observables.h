#pragma once

#include <array>
#include <cstdint>

#include "decoder/formats/ashtech/epoch_record.h"
#include "obs/records.h"

namespace decoder::ashtech {

/// The frequency channel of each GLONASS satellite, by its number in a ".obs" file.
using GlonassChannels = std::array<std::uint8_t, obs::MAX_OBS_SAT + 1>;

/// Sets the header's observable lists, and `l2_squared` for a codeless receiver.
void set_observables(obs::OBSERVATION_HEADER& header, ObservationMode mode);

/// Whether the receiver warns about the first signal of none of the satellites.
bool is_clean(const Epoch& epoch);

obs::NavRecord navigation_solution(const Epoch& epoch);

/// Turns the blocks of one recording into metres, cycles and hertz.
class Observables {
public:
    Observables(const Receiver& receiver, const GlonassChannels& channels) : receiver_(receiver), channels_(channels) {}

    /// Replaces the time, site and slots of `record`, whose layout says which values are wanted.
    void convert(const Epoch& epoch, obs::ObsRecord& record);

    /// The whole light-seconds that are taken off GLONASS ranges: the leap seconds between the two systems' times.
    int glonass_seconds() const { return glonass_seconds_; }

private:
    void fill(const Satellite& satellite, const obs::SlotLayout& layout, obs::ObsSlot& slot);
    double without_leap_seconds(double range_m);
    std::uint8_t flags(const Block& block, int carriers) const;

    const Receiver& receiver_;
    const GlonassChannels& channels_;
    int glonass_seconds_ = 0;
};

}  // namespace decoder::ashtech
