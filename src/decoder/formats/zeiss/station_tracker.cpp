#include "decoder/formats/zeiss/station_tracker.h"

#include "io/text.h"

namespace decoder::zeiss {

StationTracker::StationTracker(DecodeRun& run, const std::string& input_path, obs::OBSERVATION_HEADER& header,
                               Input& stations)
    : OccupationOutput(run, input_path, header, {.when_not_created = DEC_ERR_OPEN_OBS}),
      header_(header),
      stations_(stations) {
    read_pending();
}

void StationTracker::occupy(obs::ObsRecord& epoch) {
    // The epoch that reaches an occupation's start is the last of the one before.
    epoch.site = site_;
    output().write(epoch);
    update_mode(site_);
    if (pending_ && epoch.time >= week().time_of(pending_->start)) enter_pending();
}

void StationTracker::enter_pending() {
    if (site_ == kNoSite && pending_->site != kNoSite) {
        constexpr std::size_t kCodeLength = 16;
        obs::EventRecord event =
            new_point_event(week().time_of(pending_->start), pending_->site, pending_->antenna_height);
        event.point_code = pending_->text;
        event.point_info.fill(io::columns(pending_->text, kCodeLength));
        output().write(event);
    }
    site_ = pending_->site;
    read_pending();
}

void StationTracker::read_pending() {
    pending_.reset();
    while (const auto head = stations_.next()) {
        if (head->number == kOccupation) {
            pending_ = read_occupation(stations_);
            // One whose start is never reached would hold up all that follow.
            if (pending_ && is_time_of_week(pending_->start.seconds)) break;
            pending_.reset();
        } else if (head->number == kInformation) {
            print_information(stations_);
        } else {
            stations_.take(head->body_size());
        }
    }
    if (pending_ && header_.hen[0] == 0) header_.hen[0] = pending_->antenna_height;
}

void StationTracker::update_mode(const std::string& site) {
    if (header_.ident == obs::kStopAndGo) return;
    const bool is_named = site != kNoSite;
    if (!last_site_) {
        header_.ident = is_named ? obs::kStatic : obs::kKinematic;
        if (is_named) header_.long_point_number = site;
    } else if (*last_site_ == kNoSite) {
        if (is_named) header_.ident = obs::kStatic;
    } else if (site != *last_site_) {
        header_.ident = obs::kStopAndGo;
    }
    last_site_ = site;
}

}  // namespace decoder::zeiss
