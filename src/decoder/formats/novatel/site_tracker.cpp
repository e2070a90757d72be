/*
 * Names the site of each epoch on its way to the output and announces a site when its time begins.
 * The sites are kept latest first, so the current one is at the back and is popped when it ends.
 * They have to be set before the first epoch, as `active_` vouches for the back element.
 */
#include "decoder/formats/novatel/site_tracker.h"

#include <algorithm>
#include <utility>

#include "decoder/toolkit/block_fields.h"

namespace decoder::novatel {

void SiteTracker::set_sites(std::vector<Site> sites) {
    // The chain may run either way in time.
    sites_ = std::move(sites);
    std::stable_sort(sites_.begin(), sites_.end(), [this](const Site& a, const Site& b) {
        return week().time_of(a.start) > week().time_of(b.start);
    });
}

void SiteTracker::occupy(obs::ObsRecord& epoch) {
    if (epoch.site.view() == kNoSite && !sites_.empty()) advance(epoch.time);
    if (active_) epoch.site = sites_.back().name;
    output().write(epoch);
}

void SiteTracker::advance(double time) {
    const Site& site = sites_.back();
    const double start = week().time_of(site.start);
    // A site whose start falls outside these two weeks is not announced, but still holds its place
    // until its end has passed.
    const bool is_of_recording = start >= 0 && start < 2 * obs::kSecondsPerWeek;
    if (!active_ && is_of_recording && start <= time) {
        announce(site, start);
        active_ = true;
    }
    // The end is exclusive, and the following site is looked at only with the next epoch.
    if (week().time_of(site.end) <= time) {
        sites_.pop_back();
        active_ = false;
    }
}

void SiteTracker::announce(const Site& site, double start) {
    output().write(new_point_event(start, site.name, site.antenna_height));
    if (!has_every_coordinate(site.position)) return;
    obs::NavRecord position;
    position.ref_time = start;
    position.xyz = site.position;
    position.hdop = position.vdop = 100;
    output().write(position);
}

}  // namespace decoder::novatel
