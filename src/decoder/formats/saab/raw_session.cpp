/*
 * Decodes the packets of one recording one at a time: raw data become epochs, which are written at
 * once, while ephemerides and almanac entries are collected and written at the end. `week_` links
 * the two paths, since the ephemerides date epochs that carry only seconds of the week, and the
 * epochs in turn date the ephemerides. Positions and the UTC offset go into `header_`, from which
 * `output_` and `epoch_` are built. `finish` comes last, because only then has each ephemeris that
 * an epoch can date been judged.
 */
#include "decoder/formats/saab/raw_session.h"

#include "decoder/formats/saab/header_preset.h"
#include "decoder/gps/receiver_blocks.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/nav_writer.h"
#include "io/narrow.h"
#include "platform/path.h"

namespace decoder {
namespace {

// The bounds are 15,000 km and 30,000 km, both included. A NaN fails both comparisons and so
// counts as implausible.
bool is_plausible_range(double metres) {
    return metres >= 1.5e7 && metres <= 3e7;
}

bool is_ephemeris(io::Bytes navigation) {
    return static_cast<saab::NavigationKind>(io::ByteReader(navigation).byte()) == saab::NavigationKind::kEphemeris;
}

}  // namespace

SaabRawSession::SaabRawSession(DecodeRun& run, const std::string& path, const SaabRawHeader& file_header,
                               EphemerisPass ephemerides)
    : run_(run),
      path_(path),
      ephemerides_read_(ephemerides),
      is_rover_(file_header.is_rover),
      header_(preset_header(file_header)),
      output_(run, path, header_, {.temporary_name = "TEM@OBS"}),
      navigation_(create_navigation(path, "TEM@EPH", "SaabRaw")),
      epoch_(header_) {
    epoch_.site = is_rover_ ? "????" : "REF";
    output_.missing().week = "the recording of " + std::string(platform::file_name(path)) + " holds no GPS ephemeris";
}

obs::OBSERVATION_HEADER SaabRawSession::preset_header(const SaabRawHeader& file_header) {
    obs::OBSERVATION_HEADER header = saab::receiver_header();
    header.num_channels = 12;
    header.set_observables({obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1});
    header.antenna_number = "Default";
    header.antenna_type = file_header.is_rover ? "Default" : "ext_geodetic_l12";
    header.long_point_number = file_header.is_rover ? "Rover" : "Ref";
    header.set_mode(file_header.is_rover ? obs::kKinematic : obs::kStatic);
    return header;
}

void SaabRawSession::read_ahead(const saab::Packet& packet) {
    if (packet.type == saab::PacketType::kNavigation && is_ephemeris(packet.data)) read_ephemeris(packet.data);
}

void SaabRawSession::read_packet(const saab::Packet& packet) {
    switch (packet.type) {
        case saab::PacketType::kRawData: return read_rawdata(packet.data);
        case saab::PacketType::kNavigation: return read_nav(packet.data);
        case saab::PacketType::kPositionWithTime: return read_position_text(packet.data);
        case saab::PacketType::kPosition: return read_position(packet.data);
        case saab::PacketType::kGpsUtc: return read_utc(packet.data);
    }
}

void SaabRawSession::read_rawdata(io::Bytes data) {
    // A record may be spread over several packets. Until its last page has come, `add` gives
    // nothing and the epoch under construction is left alone.
    const std::optional<saab::PagedRecord> record = pages_.add(data);
    const std::optional<saab::RawEpoch> raw = record ? saab::parse_raw_epoch(*record) : std::nullopt;
    if (!raw) return;

    DecoderTools::clear_obs_epoch(header_, epoch_);
    for (const saab::RawSatellite& satellite : raw->satellites) add_satellite(satellite);
    epoch_.time = output_.run_on(raw->seconds_of_week);
    // The receiver sends the ephemerides after the epoch that it decoded them with: those heard since the epoch before
    // tell its week, and the epochs after a pause wait for them (see WeekJumps::follow).
    const bool waiting = output_.waits_after_pause();
    const bool pause = week_.pauses_before(epoch_);
    if (pause) output_.begin_pause();
    if (const int weeks = week_.weeks_on(epoch_.time); weeks != 0) {
        // The time was counted without these weeks, so it has to be run on again from the seconds
        // of the week once the count has moved. The epoch before is doubted only if there is one
        // and no pause explains the step.
        output_.move_on(weeks, true);
        if (!waiting && !pause && last_time_) output_.doubt_week_before(*last_time_);
        epoch_.time = output_.run_on(raw->seconds_of_week);
    }
    if (week_.told()) output_.end_pause(epoch_.time);
    last_time_ = epoch_.time;

    // This must follow `weeks_on`, as it empties the list of waiting ephemerides that `weeks_on`
    // reads. It must also precede `week()`, because it casts the votes that the header's week is
    // taken from.
    week_.note_epoch(epoch_.time);
    header_.gps_week = static_cast<std::int16_t>(week_.week());
    output_.write(epoch_);
}

void SaabRawSession::add_satellite(const saab::RawSatellite& satellite) {
    std::array<std::uint8_t, 2>& counters = lock_counters_[satellite.prn];
    const std::array<std::uint8_t, 2> counters_before = counters;
    // A report without counters keeps the last known ones, so it shows no change. If L1 went from
    // 4 to 5, the band is flagged below; if no counter came after the 5, it stays 5 and only
    // `slipped` can flag the band.
    counters = satellite.lock_counters.value_or(counters);
    if (!satellite.has_l1 || !satellite.has_l2 || !is_plausible_range(satellite.pseudorange_m)) return;

    obs::ObsSlot& slot = epoch_.add(satellite.prn);
    slot.code[0] = satellite.pseudorange_m;
    slot.code[1] = satellite.pseudorange_m + satellite.l2_minus_l1_m;
    slot.doppler[0] = io::to_float(satellite.doppler_hz);
    for (const std::size_t band : {0, 1}) {
        slot.carrier[band] = 0 - satellite.phase_cycles[band];  // a missing phase stays +0
        slot.snr[band] = signal_level_to_snr(satellite.level[band]);
        if (satellite.slipped[band] || counters[band] != counters_before[band]) slot.flags[band] = obs::kLossOfLock;
    }
}

void SaabRawSession::read_position_text(io::Bytes data) {
    std::optional<obs::NavRecord> position = saab::parse_position_with_time(data);
    // The times are compared as reported, before `run_on` replaces `ref_time` by the counted time.
    // A position repeated with the same time is written once.
    if (!position || position->ref_time == last_position_time_) return;
    last_position_time_ = position->ref_time;
    if (is_rover_) header_.position = position->xyz;
    position->ref_time = output_.run_on(position->ref_time);
    output_.write(*position);
}

void SaabRawSession::read_position(io::Bytes data) {
    header_.position = saab::parse_position(data).value_or(header_.position);
}

void SaabRawSession::read_utc(io::Bytes data) {
    const std::optional<std::uint8_t> seconds = saab::parse_gps_utc(data);
    if (!seconds) return;
    header_.ident |= obs::kGpsUtcUsed;
    header_.gps_utc = *seconds;
    run_.announce_gps_utc(*seconds);
}

void SaabRawSession::read_nav(io::Bytes data) {
    switch (static_cast<saab::NavigationKind>(io::ByteReader(data).byte())) {
        case saab::NavigationKind::kEphemeris:
            // Under kReadAhead, `read_ahead` has already taken these packets. Reading them again
            // would store each ephemeris twice and give it two votes on the week.
            if (ephemerides_read_ == EphemerisPass::kAsTheyCome) read_ephemeris(data);
            return;
        case saab::NavigationKind::kAlmanac: return read_almanac(data);
    }
}

void SaabRawSession::read_ephemeris(io::Bytes data) {
    std::optional<saab::ReportedEphemeris> reported = saab::parse_ephemeris(data);
    if (!reported) return;
    // The week may go up by one here. With no week agreed on yet, a `toe` of 7200 heard at 600000
    // lies 592800 s back, more than half a week, and so belongs to the week after. `week_` numbers
    // the ephemerides in the order of these calls, so each call needs exactly one entry in
    // `ephemerides_`.
    reported->ephemeris.week = week_.note_ephemeris(*reported);
    ephemerides_.push_back(reported->ephemeris);
}

void SaabRawSession::read_almanac(io::Bytes data) {
    if (const std::optional<AlmanacEntry> entry = saab::parse_almanac(data)) almanac_.store(*entry);
}

void SaabRawSession::finish() {
    // Ephemerides heard after the last epoch are still undated, and this dates them by that epoch.
    // It has to come before the loop, because `stands_apart` gives false for an undated one, which
    // is then written.
    week_.finish();
    header_.gps_week = static_cast<std::int16_t>(week_.week());
    for (std::size_t i = 0; i < ephemerides_.size(); ++i) {
        if (!week_.stands_apart(i)) DecoderTools::write_rinex_nav_record(navigation_.stream(), ephemerides_[i]);
    }
    platform::PendingFile almanac = create_temporary(path_, "TEM@ALM", DEC_ERR_CREATE_ALMANAC);
    almanac_.write(almanac.stream());
    output_.finish({.navigation = &navigation_, .almanac = &almanac});
}

}  // namespace decoder
