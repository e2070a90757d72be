#pragma once

#include <vector>

#include "converter/orbit/satellite_set.h"
#include "converter/orbit/sv_ephemeris.h"

namespace converter {

/// Gives an ephemeris the full week of its toe, and its reference time, from the time of the epoch that it is logged
/// beside (continuous GPS seconds): see `obs::week_of_toe_logged_at`. The broadcast week has ten bits of the week of
/// sending.
void date_by_epoch(CSvEphemeris& ephemeris, double beside);

/// The healthy ephemerides of a file, without duplicates. Pointers into the store last until it is changed.
class CEphemerisStore {
public:
    /// Reference times that differ by less than this are the same, in seconds.
    static constexpr double kSameTime = 0.1;
    /// Bounds the memory. It is 85 days of broadcasts; a ".obs" file spans 18 at the most.
    static constexpr std::size_t kMaxPerSatellite = 1024;

    /// Sets `valid`, the derived terms and `serial` of the ephemeris, and keeps a copy. Refuses one that is unhealthy,
    /// is of no satellite, or has the reference time of one that its satellite already has.
    bool Add(CSvEphemeris& ephemeris);

    int GetCount() const;

    /// These two walk the store by time, and by satellite within one time. Null at the end.
    const CSvEphemeris* GetFirst() const;
    const CSvEphemeris* GetNext(const CSvEphemeris& ephemeris) const;

    void RemoveAll();

    /// Makes the next SelectForEpoch choose anew, whatever its time.
    void ResetSelection() { next_switch_ = 0; }

    /// Keeps in `table` each satellite's ephemeris nearest to `t`; the earlier of two that are equally near. It
    /// expects time to run forward, and chooses again only when `t` reaches the first midpoint between two of them.
    void SelectForEpoch(double t, PerSatellite<CSvEphemeris>& table);

private:
    const CSvEphemeris* earliest_after(double time) const;

    double next_switch_ = 0;
    PerSatellite<std::vector<CSvEphemeris>> lists_;  ///< each sorted by `ref_time`
    std::int64_t last_serial_ = 0;
};

}  // namespace converter
