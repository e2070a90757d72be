#include "decoder/formats/trimble/trimble_decoder.h"

#include <algorithm>
#include <cmath>

#include "decoder/formats/trimble/format_scan.h"
#include "decoder/formats/trimble/second_pass.h"
#include "decoder/formats/trimble/site_names.h"
#include "decoder/formats/trimble/trimble_log.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/paths.h"
#include "decoder/toolkit/readable_header.h"
#include "obs/point_database.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace {

/// A larger input reports its progress in finer steps.
constexpr std::int64_t kSmallInputSize = 300000;
/// An observation file that spans less is not kept.
constexpr double kShortestSpan = 30;  // s

bool is_too_short(const obs::OBSERVATION_HEADER& header) {
    return header.end - header.start < kShortestSpan;
}

/// The receiver's clock jumps by whole milliseconds, so spacings miss the interval that was set.
float nominal_interval(float smallest_spacing) {
    return smallest_spacing > 1 ? std::floor(smallest_spacing + 0.5F) : std::floor(4 * smallest_spacing + 0.5F) / 4;
}

/// Announces the temporary file `name` beside the input and gives what `create` makes of that name.
template <class Create>
auto logged_temporary(const DecodeJob& job, const char* name, const char* mode, Create create) {
    const std::string path = platform::folder_of(job.path) + name + ".TMP";
    trimble_log("Try to unlink %s\n", path.c_str());
    return log_failed_open(path, mode, [&] { return create(name); });
}

/// Removes the first pass's file once the second has replaced it. False when it is still there.
bool remove_first_output(platform::PendingFile file) {
    const std::string path = file.path();
    { const platform::PendingFile removed = std::move(file); }
    return !platform::exists(path);
}

}  // namespace

TrimbleDecoder::TrimbleDecoder(const DecodeJob& job, DecodeRun& run)
    : job_(job),
      run_(run),
      header_(preset_header(job, run)),
      output_(logged_temporary(job, "TMP@@OBS", "wb",
                               [&](const char* name) {
                                   return ObservationOutput(
                                       run, job.path, header_,
                                       {.temporary_name = name, .slope_needs_height = true, .keeps_pieces = true});
                               })),
      navigation_(
          logged_temporary(job, "TMP@@BRD", "w", [&](const char* name) { return create_navigation(job.path, name); })),
      meteo_(logged_temporary(job, "TMP@@MET", "w",
                              [&](const char* name) { return create_temporary(job.path, name, DEC_ERR_CREATE_MET); })),
      almanac_(
          logged_temporary(job, "TMP@@ALM", "wt",
                           [&](const char* name) { return create_temporary(job.path, name, DEC_ERR_CREATE_ALMANAC); })),
      input_(log_failed_open(job.path, "rb", [&] { return Input(run, job.path); })) {
    log_open(platform::folder_of(job.path) + "TMP@@OBS.TMP", "wb", &output_);
    log_open(navigation_.path(), "w", navigation_.stream());
    log_open(meteo_.path(), "w", meteo_.stream());
    log_open(almanac_.path(), "wt", almanac_.stream());
    log_open(job.path, "rb", &input_);
}

int TrimbleDecoder::decode_file() {
    run_.say("TRIMBLE to OBS conversion on file [%s]\n", job_.path.c_str());
    trimble_log("at 1\n");
    set_up();
    trimble_log("at 3\n");
    read_records();
    trimble_log("after loop\n");
    finish();
    trimble_log("at 10\n");
    run_.finish_progress();
    return DEC_OK;
}

obs::OBSERVATION_HEADER TrimbleDecoder::preset_header(const DecodeJob& job, const DecodeRun& run) {
    obs::OBSERVATION_HEADER header = DecoderTools::obs_header_init(job, run);
    header.receiver_type = "TRIMBLE";
    header.receiver_serial = "not_specified";
    header.receiver_version = ">4.01";
    header.antenna_number = "not_specified";
    if (header.antenna_type.empty()) header.antenna_type = "not_specified";
    header.num_channels = 12;
    header.set_observables({obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1});
    header.decode_pgm = {'T', 'R', 4, 7};
    DecoderTools::stamp_decode_time(header);
    return header;
}

void TrimbleDecoder::set_up() {
    trimble_log("at 2\n");
    const trimble::Format format = trimble::scan_format(input_);
    header_.num_code = format.dual_frequency && format.has_type17 ? 2 : 1;
    header_.num_carrier = format.dual_frequency ? 2 : 1;
    if (format.dual_frequency && format.has_type7) {
        header_.num_doppler = 2;
        header_.doppler_types[1] = obs::OBS_P2;
    }
    epoch_ = obs::ObsRecord(header_);

    const std::string name = DecoderTools::split_path(job_.path).name;
    header_.point_info = name.substr(0, obs::kPointNameLength);
    sites_.site_name = trimble::make_site_name(name.substr(0, std::max(run_.trimble_name_chars, 0)));

    trimble_log("at 2.1\n");
    const std::string companion_path = DecoderTools::with_extension(job_.path, "eph");
    const auto companion = trimble::read_companion(companion_path);
    // Receivers that write type 17 put their ephemerides into the raw file.
    const bool reads_companion = companion && format.has_type7;
    if (format.has_type7 && !companion) missing_companion_ = platform::file_name(companion_path);
    count_weeks(reads_companion ? &*companion : nullptr);
    if (!companion) return trimble_log("Cannot open: [%s]\n", companion_path.c_str());
    trimble_log("at 2.2\n");
    if (reads_companion) read_eph_file(*companion);
    if (companion->has_almanac) write_almanac(*companion);
}

/// The header wants the week of the first epoch, which only the records together tell.
void TrimbleDecoder::count_weeks(const trimble::CompanionFile* companion) {
    trimble::scan_weeks(input_, weeks_);
    if (companion != nullptr) {
        for (const trimble::CompanionBlock& block : companion->blocks) {
            if (block.ephemeris)
                weeks_.add(trimble::kept_week(*block.ephemeris), trimble::RecordingWeeks::Source::kEphemeris);
        }
    }
    if (const auto week = weeks_.first_week()) header_.gps_week = static_cast<std::int16_t>(*week);
}

void TrimbleDecoder::read_eph_file(const trimble::CompanionFile& companion) {
    for (std::size_t i = 0; i < companion.blocks.size(); ++i) {
        const trimble::CompanionBlock& block = companion.blocks[i];
        channels_.at(i).clock = block.clock;
        if (block.ephemeris) store_ephemeris(*block.ephemeris);
    }
}

void TrimbleDecoder::write_almanac(const trimble::CompanionFile& companion) {
    AlmanacTable table;
    for (const trimble::CompanionBlock& block : companion.blocks) {
        if (block.almanac) table.store(*block.almanac);
    }
    if (!table.write(almanac_.stream())) throw Failure(DEC_ERR_WRITE_OBS);
}

void TrimbleDecoder::read_records() {
    input_.meter().set_report_step(input_.size() > kSmallInputSize ? 0.01 : 0.05);
    input_.begin_progress("TRIMBLE -> OBS " + job_.path + " ");
    while (const auto record = trimble::next_record(input_)) read_record(*record);
    write_epoch();
    // What waits after a pause goes to the files as they stand before they are named.
    output_.end_pause();
    log_close(&input_);
}

void TrimbleDecoder::finish() {
    trimble_log("at 4\n");
    header_.interval = nominal_interval(header_.interval);
    sites_.name_file(header_);
    log_close(&output_);
    ClosedObservations observations = output_.close();
    for (const platform::PendingFile* file : {&navigation_, &meteo_, &almanac_}) log_close(file->stream());
    const Companions companions{.navigation = &navigation_, .meteo = &meteo_, .almanac = &almanac_};
    const MissingReasons missing = missing_reasons();
    // Where the epochs went back in time, or on beyond what one header spans, the output began further files.
    std::vector<ClosedObservations> files = output_.take_pieces();
    files.push_back(std::move(observations));
    // The companions go with the last file that is kept, not with a short run that ends the recording.
    std::size_t with_companions = files.size() - 1;
    while (with_companions > 0 && is_too_short(files[with_companions].header)) --with_companions;
    // A file that the orbits held serve no epoch of takes the position of one that they do, where there is one.
    for (ClosedObservations& file : files) trimble::fix_position(run_, file, trimble::FixFrom::kServedEpoch);
    share_position(files);
    for (ClosedObservations& file : files) trimble::fix_position(run_, file, trimble::FixFrom::kAnyEpoch);
    for (std::size_t i = 0; i < files.size(); ++i) {
        finish_file(files[i], i == with_companions ? companions : Companions{}, missing);
    }
}

/// A companion holds one orbit of each satellite: after a pause of weeks it may serve no epoch of a later file, which
/// then takes the position of the file before it, or of the first that has one.
void TrimbleDecoder::share_position(std::vector<ClosedObservations>& files) const {
    const auto fixed = std::find_if(files.begin(), files.end(), [](const ClosedObservations& file) {
        return obs::is_valid_position(file.header.position);
    });
    if (fixed == files.end()) return;
    obs::Xyz position = fixed->header.position;
    for (ClosedObservations& file : files) {
        if (!obs::is_valid_position(file.header.position)) {
            file.header.position = position;
            trimble::rewrite_header(file);
        }
        position = file.header.position;
    }
}

/// Fixes the position of one file of the first pass, marks or splits its occupations and publishes it.
void TrimbleDecoder::finish_file(ClosedObservations& observations, const Companions& companions,
                                 const MissingReasons& missing) {
    trimble_log("at 5\n");

    trimble_log("at 6\n");
    if (sites_.site_count() > 0 && observations.epochs > 0) {
        trimble_log("at 7\n");
        // A recording of weeks went on in further files, and this last one counts its time from a later week.
        const auto sites = sites_.occupations(observations.header.gps_week - header_.gps_week);
        trimble_log("at 7.0\n");
        const std::string first_path = observations.file.path();
        if (sites_.is_rover_of_several_sites()) {
            // Each occupation's file takes its final name as it is cut.
            require_readable(observations.header, missing);
            trimble::split_occupations(run_, job_.path, observations, sites, companions);
            if (!remove_first_output(std::move(observations.file)))
                trimble_log("couldn't remove %s\n", first_path.c_str());
            return;
        }
        ClosedObservations marked = trimble::mark_occupations(run_, job_.path, observations, sites);
        if (!remove_first_output(std::move(observations.file))) trimble_log("couldn't unlink %s\n", first_path.c_str());
        observations = std::move(marked);
    }

    trimble_log("at 8\n");
    publish_outputs(observations, companions, missing);
    trimble_log("at 9\n");
}

MissingReasons TrimbleDecoder::missing_reasons() const {
    MissingReasons missing;
    const std::string without_companion =
        missing_companion_.empty() ? "" : ", and " + missing_companion_ + " is missing";
    missing.week += without_companion;
    if (has_position_) {
        missing.position = "its position records give none that can be used, and no epoch gave a fix";
    } else if (ephemerides_ == 0) {
        missing.position = "it holds no position record and no ephemeris" + without_companion;
    } else {
        missing.position = "it holds no position record, and no epoch gave a fix from its ephemerides";
    }
    return missing;
}

void TrimbleDecoder::publish_outputs(ClosedObservations& observations, const Companions& companions,
                                     const MissingReasons& missing) {
    const bool too_short = is_too_short(observations.header);
    if (too_short && observations.epochs > 0) {
        const std::int64_t epochs = observations.epochs;
        run_.warn(job_.path, platform::format("%lld %s left out: %s file would span less than %.0f s, and is not kept",
                                              static_cast<long long>(epochs), epochs == 1 ? "epoch" : "epochs",
                                              epochs == 1 ? "its" : "their", kShortestSpan));
    }
    OutputName names(run_, job_.path);
    names.missing = missing;
    const std::string final_path = platform::folder_of(job_.path) + names.make_obs_name(observations.header) + ".OBS";
    try {
        const std::string path =
            names.finish_outputs(observations.header, too_short ? nullptr : &observations.file, companions);
        tell_if_undated(run_, job_.path, observations, path);
    } catch (const Failure&) {
        trimble_log("couldn't rename %s to %s\n", observations.file.path().c_str(), final_path.c_str());
        throw;
    }
}

}  // namespace decoder
