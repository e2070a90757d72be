#include "decoder/formats/saab/topo_epochs.h"

#include <algorithm>
#include <cmath>

#include "decoder/gps/receiver_blocks.h"
#include "obs/calendar.h"

namespace decoder::saab {
namespace {

/// The records hold no signal strength.
constexpr std::uint8_t kNominalSnr = 100;

/// The receiver's rates are multiples of half a second; any other step is a jump of its clock.
bool is_recording_rate(double milliseconds) {
    return milliseconds > 0 && std::fmod(milliseconds, 500) == 0;
}

}  // namespace

EpochBuilder::EpochBuilder(obs::OBSERVATION_HEADER& header, ObservationOutput& output, std::string_view site)
    : header_(header), output_(output), epoch_(header) {
    epoch_.site = site;
}

void EpochBuilder::add(const TopoObservations& record, const DataFile& file) {
    if (record.satellites.empty()) return;
    if (!continues_epoch(record)) begin_epoch(record.seconds_of_week, file);
    for (const TopoSatellite& satellite : record.satellites) {
        note_signals(satellite);
        add_satellite(satellite);
    }
    header_.long_point_number = header_.mode() == obs::kKinematic ? "HELI" : "REF";
}

void EpochBuilder::flush() {
    // Across a pause of about a week that no orbit of the data files told, as where they hold none, the codes may.
    if (const int weeks = ranges_.weeks_on(epoch_, output_.dating()); weeks != 0) {
        output_.move_on(weeks);
        epoch_.time = output_.run_on(seconds_of_week_);
        output_.pause_by_codes(epoch_.time);
    }
    after_pause_ = !epoch_.slots.empty() && jumps_.pauses_before(epoch_);
    if (after_pause_) output_.begin_pause();
    output_.write(epoch_);
    epoch_.slots.clear();
}

bool EpochBuilder::continues_epoch(const TopoObservations& record) const {
    return !epoch_.slots.empty() && record.seconds_of_week == seconds_of_week_ &&
           record.satellites.front().prn != epoch_.slots.front().satellite;
}

void EpochBuilder::hear(const BroadcastEphemeris& ephemeris) {
    jumps_.hear(ephemeris.prn, {ephemeris.week + (is_toc_of_next_week(ephemeris.toc) ? 1 : 0), ephemeris.toe});
}

void EpochBuilder::date_by(const BroadcastEphemeris& ephemeris) {
    dating_.push_back({ephemeris.week + (is_toc_of_next_week(ephemeris.toc) ? 1 : 0), ephemeris.toe});
}

/// Once the first epoch has its week. The ephemerides are those of the survey only where one was on the air as the
/// first file began: the collector may have written the header file before the survey, with what it still held.
void EpochBuilder::hand_over_dating(const DataFile& first_file) {
    const GpsEpoch count_start{*first_week_, 0};
    const double begun = seconds_between(count_start, {first_file.week, static_cast<double>(first_file.seconds)});
    obs::DatingTimes header_times;
    for (const GpsEpoch& toe : dating_) header_times.add(seconds_between(count_start, toe));
    if (header_times.dates(begun, obs::kOnTheAir)) {
        for (const GpsEpoch& toe : dating_) output_.date_by(seconds_between(count_start, toe));
    }
    dating_.clear();
}

void EpochBuilder::begin_epoch(double seconds_of_week, const DataFile& file) {
    const bool had_epoch = !epoch_.slots.empty();
    flush();
    const bool waiting = output_.waits_after_pause();
    double time = output_.run_on(seconds_of_week);
    // The collector logs the ephemerides after the epoch that it heard them with: those heard since it tell its week,
    // and the epochs after a pause wait for them (see WeekJumps::follow).
    if (const int weeks = jumps_.weeks_on(time); weeks != 0) {
        output_.move_on(weeks, true);
        if (had_epoch && !waiting) output_.doubt_week_before(epoch_.time);
        time = output_.run_on(seconds_of_week);
    }
    if (jumps_.told()) output_.end_pause(time);
    if (!first_week_) {
        const bool week_has_ended = file.seconds - seconds_of_week > obs::kSecondsPerWeek - obs::kSecondsPerDay;
        first_week_ = std::min(file.week, int{obs::kUnsetWeek}) + (week_has_ended ? 1 : 0);
        hand_over_dating(file);
    } else {
        // Only a file's name tells that a new week has begun after a pause of days, and no time that dates the
        // recording puts its epochs far before its start.
        if (const int weeks_on = file.week - *first_week_; weeks_on == 0 || weeks_on == 1) {
            const double start = weeks_on * obs::kSecondsPerWeek + file.seconds;
            time = std::max(time, obs::continued_from(seconds_of_week, start));
        }
        const double step_ms = std::round((time - epoch_.time) * 1000);
        if (is_recording_rate(step_ms))
            header_.interval = std::min(header_.interval, static_cast<float>(step_ms / 1000));
    }
    seconds_of_week_ = seconds_of_week;
    epoch_.time = time;
}

/// The header names P code on a band only if every satellite always had it.
void EpochBuilder::note_signals(const TopoSatellite& satellite) {
    if (!satellite.l1_is_p_code) header_.code_types[0] = header_.carrier_types[0] = obs::OBS_CA;
    if (!satellite.l2_is_p_code || satellite.l2_is_cross_correlated) {
        header_.code_types[1] = header_.carrier_types[1] = obs::OBS_P1_P2;
    }
}

void EpochBuilder::add_satellite(const TopoSatellite& satellite) {
    std::int32_t& l2_offset = l2_offsets_[satellite.prn];
    l2_offset = satellite.l2_offset_cycles.value_or(l2_offset);
    const auto is_same = [&](const obs::ObsSlot& slot) { return slot.satellite == satellite.prn; };
    if (std::any_of(epoch_.slots.begin(), epoch_.slots.end(), is_same)) return;

    obs::ObsSlot& slot = epoch_.add(satellite.prn);
    slot.snr[0] = slot.snr[1] = kNominalSnr;
    slot.code[0] = satellite.pseudorange_m;
    slot.carrier[0] = -satellite.l1_phase_cycles;
    if (satellite.slipped[0]) slot.flags[0] = obs::kLossOfLock;
    if (!satellite.has_l2) return;

    slot.carrier[1] = slot.carrier[0] * kL2Frequency / kL1Frequency - satellite.l2_term_cycles - l2_offset;
    if (satellite.has_l2_code) {
        slot.code[1] = slot.code[0] + satellite.l2_minus_l1_m;
    } else {
        slot.carrier[1] *= 0.5;
        slot.flags[1] = obs::kHalfWavelength;
    }
    if (satellite.slipped[1]) slot.flags[1] |= obs::kLossOfLock;
}

}  // namespace decoder::saab
