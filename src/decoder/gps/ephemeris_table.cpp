#include "decoder/gps/ephemeris_table.h"

#include <algorithm>
#include <cmath>

#include "obs/header.h"

namespace decoder {
namespace {

constexpr double kMaxAgeOfLeftover = obs::kSecondsPerDay / 2;

constexpr LightTimeCache typical_light_times() {
    LightTimeCache times{};
    times.fill(kTypicalLightTime);
    return times;
}

bool is_of_same_day(const BroadcastEphemeris& ephemeris, const GpsEpoch& time) {
    if (time.week == obs::kUnsetWeek) return false;
    // A receiver may count whole weeks for its epochs and pass on ten-bit weeks in its ephemerides.
    const double age = std::remainder(seconds_between({ephemeris.week, ephemeris.toe}, time),
                                      kWeeksPerRollover * obs::kSecondsPerWeek);
    return std::abs(age) <= kMaxAgeOfLeftover;
}

}  // namespace

EphemerisTable ephemeris_table;
LightTimeCache light_time_cache = typical_light_times();

void EphemerisTable::begin_file() {
    own_.reset();
    // The start value shows in the last bits of a fix, and a file must decode alike whatever came before it.
    light_time_cache = typical_light_times();
}

bool EphemerisTable::store(const BroadcastEphemeris& ephemeris) {
    if (ephemeris.prn < 1) return false;
    const BroadcastEphemeris copy = ephemeris;  // it may be the very entry that `claim` clears
    claim(copy.prn) = copy;
    return true;
}

BroadcastEphemeris& EphemerisTable::claim(int satellite) {
    if (satellite < 1) return dropped_;
    if (!obs::is_satellite(satellite)) satellite = kSpareSatellite;
    if (!has_own(satellite)) at(satellite) = {};
    own_.set(satellite - 1);
    return at(satellite);
}

BroadcastEphemeris* EphemerisTable::find(int satellite, const GpsEpoch& time) {
    if (!obs::is_satellite(satellite)) return nullptr;
    BroadcastEphemeris& entry = at(satellite);
    return has_own(satellite) || (entry.prn != 0 && is_of_same_day(entry, time)) ? &entry : nullptr;
}

bool EphemerisTable::is_current(int satellite, const GpsEpoch& time) const {
    if (!obs::is_satellite(satellite)) return false;
    const BroadcastEphemeris& entry = slots_[satellite - 1];
    return entry.prn != 0 && is_of_same_day(entry, time);
}

bool EphemerisTable::serves(const obs::ObsRecord& epoch, int week) {
    return std::all_of(epoch.slots.begin(), epoch.slots.end(), [&](const obs::ObsSlot& slot) {
        return find(slot.satellite, {week, epoch.time}) == nullptr || is_current(slot.satellite, {week, epoch.time});
    });
}

}  // namespace decoder
