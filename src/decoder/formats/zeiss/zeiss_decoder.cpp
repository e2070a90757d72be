#include "decoder/formats/zeiss/zeiss_decoder.h"

#include <cmath>

#include "decoder/formats/zeiss/orbit_file.h"
#include "decoder/toolkit/block_fields.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/paths.h"

namespace decoder {
namespace {

/// The week of the first epoch that the next one confirms, so that a damaged week of the first cannot date the
/// recording: it puts its epoch a week or more from the next. Rewinds.
std::optional<int> confirmed_week(Input& input) {
    obs::ObsRecord epoch;
    std::optional<GpsEpoch> previous;
    SyncBlocks blocks(input);
    while (const auto head = blocks.next()) {
        if (head->number != zeiss::kEpoch) continue;
        epoch.slots.clear();
        const auto time = zeiss::read_epoch(blocks, epoch);
        if (!time || !is_time_of_week(time->seconds)) continue;
        if (previous && std::abs(seconds_between(*previous, *time)) <= obs::kSecondsPerDay) {
            input.seek(0);
            return previous->week;
        }
        previous = time;
    }
    input.seek(0);
    return std::nullopt;
}

}  // namespace

ZeissDecoder::ZeissDecoder(const DecodeJob& job, DecodeRun& run)
    : job_(job), run_(run), header_(DecoderTools::obs_header_init(job, run)) {
    header_.long_point_number = DecoderTools::split_path(job.path).name.substr(0, 4);
}

int ZeissDecoder::decode_file() {
    run_.say("Zeiss goes binary conversion with %s ", job_.path.c_str());
    Input input(run_, job_.path);
    platform::PendingFile navigation = create_navigation(job_.path);

    Input orbits(run_, DecoderTools::with_extension(job_.path, "orb"), DEC_ERR_NO_EPHEMERIS_FILE);
    const zeiss::OrbitSummary summary = zeiss::convert_orbit_file(orbits, navigation.stream());
    run_.say("Decoded %d sets of ephemeris data for %s ", summary.ephemeris_blocks, job_.path.c_str());
    header_.gps_utc = summary.gps_utc;

    Input stations(run_, DecoderTools::with_extension(job_.path, "STN"), DEC_ERR_OPEN_OBS);
    describe_receiver(stations);
    stations.seek(0);

    const std::optional<int> week = confirmed_week(input);
    input.begin_progress("ZEISS -> OBS  " + job_.path);
    zeiss::StationTracker output(run_, job_.path, header_, stations);
    if (week) output.week().offer(*week);
    output.missing() = {.week = "none of its epochs gives the week",
                        .position = "none of its navigation blocks gives a position that the receiver calls good"};
    read_observations(input, output);
    output.finish({.navigation = &navigation});
    run_.finish_progress();
    return DEC_OK;
}

void ZeissDecoder::describe_receiver(Input& stations) {
    std::optional<zeiss::Receiver> found;
    SyncBlocks blocks(stations);
    for (auto head = blocks.next(); head && !found; head = blocks.next()) {
        if (head->number == zeiss::kReceiver) found = zeiss::read_receiver(blocks);
    }
    // An unknown receiver gets room for both frequencies.
    const zeiss::Receiver receiver = found.value_or(zeiss::Receiver{});
    header_.receiver_type = receiver.type;
    header_.receiver_version = receiver.version;
    header_.elev_cutoff = receiver.elevation_cutoff;
    describe_channels(header_, receiver.is_dual_frequency);
}

void ZeissDecoder::read_observations(Input& input, zeiss::StationTracker& output) {
    obs::ObsRecord epoch(header_);
    SyncBlocks blocks(input);
    while (const auto head = blocks.next()) {
        if (head->number == zeiss::kEpoch) {
            epoch.slots.clear();
            const auto time = zeiss::read_epoch(blocks, epoch);
            const auto seconds = time ? output.week().epoch_time(*time) : std::nullopt;
            if (!seconds) continue;
            epoch.time = *seconds;
            output.add(epoch);
        } else if (head->number == zeiss::kNavigation) {
            if (const auto navigation = zeiss::read_navigation(blocks)) add_navigation(*navigation, output);
        } else if (head->number == zeiss::kInformation) {
            zeiss::print_information(blocks);
        }
    }
}

void ZeissDecoder::add_navigation(zeiss::Navigation navigation, zeiss::StationTracker& output) {
    navigation.record.ref_time = output.week().time_of(navigation.time);
    output.add(navigation.record);
    // A damaged block does not stand for the good ones behind it.
    const obs::Xyz& xyz = navigation.record.xyz;
    if (!obs::is_valid_position(header_.position) && obs::is_valid_position(xyz)) header_.position = xyz;
}

}  // namespace decoder
