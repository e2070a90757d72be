/*
 * Converts an Ashtech raw file to OBS and navigation files, with the help of its companion files.
 * decode_file reads the file header, the site list and all ephemerides before the first epoch,
 * because the ephemerides tell the week that the epochs are dated by. read_epoch then takes one
 * epoch at a time through dating, conversion, splitting and writing. Flags for a clean epoch, a
 * gap between occupations and a position still wanted carry over from epoch to epoch. The mode of
 * the recording is settled only at the end, when the share of unnamed epochs is known.
 */
#include "decoder/formats/ashtech/ashtech_decoder.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "decoder/formats/ashtech/ephemeris_file.h"
#include "decoder/formats/ashtech/recording_times.h"
#include "decoder/formats/ashtech/site_files.h"
#include "decoder/gps/single_point.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/nav_writer.h"
#include "io/narrow.h"
#include "io/text.h"
#include "obs/calendar.h"
#include "platform/file.h"
#include "platform/path.h"

namespace decoder {
namespace {

constexpr OutputRules kOutputRules{.slope_needs_height = true, .keep_short_pieces = true};

// Three coordinates and the receiver clock are four unknowns.
constexpr std::size_t kSatellitesOfFix = 4;

/// The week of a recording's first epoch, by the time that its ephemerides agree on.
int week_of(double first_time, const GpsEpoch& ephemeris) {
    // The week may turn between the first epoch and the ephemeris. A first epoch at 604000 s and
    // an ephemeris at 3600 s of week 1200 are 600400 s apart backwards, so the recording began in
    // week 1199. A first epoch at 100 s and an ephemeris at 600000 s of week 1199 lie 599900 s
    // apart, above the limit of 590400 s, so it began in week 1200.
    constexpr double kOfNextWeek = -300000;    // s
    constexpr double kFitInterval = 4 * 3600;  // s
    const double ahead = ephemeris.seconds - first_time;
    if (ahead < kOfNextWeek) return ephemeris.week - 1;
    return ahead > obs::kSecondsPerWeek - kFitInterval ? ephemeris.week + 1 : ephemeris.week;
}

/// The week of the first epoch. Orbits that the receiver still held from a session a week before lie near it too, but
/// they are few beside those of the recording: the earliest week that puts at least half as many of the recording's
/// ephemerides within hours of it as the week that puts the most; where none does, the week by `reference`.
int week_near(double first_time, const GpsEpoch& reference, const std::vector<GpsEpoch>& times) {
    std::vector<int> weeks;
    weeks.reserve(times.size());
    for (const GpsEpoch& time : times) weeks.push_back(week_of(first_time, time));
    std::ranges::sort(weeks);
    weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());
    std::vector<std::ptrdiff_t> near;
    near.reserve(weeks.size());
    // Each candidate week is judged by all the ephemerides, not just by those that proposed it.
    for (const int week : weeks) {
        near.push_back(std::ranges::count_if(times, [&](const GpsEpoch& time) {
            return std::abs(seconds_between({week, first_time}, time)) <= obs::kDatingReach;
        }));
    }
    const std::ptrdiff_t most = near.empty() ? 0 : *std::ranges::max_element(near);
    if (most == 0) return week_of(first_time, reference);
    // For counts of 3, 20 and 18 the first week falls short, as 2 * 3 < 20, and the second is
    // taken. The loop cannot run past the end, since the week with the most meets the condition
    // itself.
    std::size_t earliest = 0;
    while (2 * near[earliest] < most) ++earliest;
    return weeks[earliest];
}

GpsEpoch time_of(const BroadcastEphemeris& ephemeris) {
    return {ephemeris.week, ephemeris.toe};
}

GpsEpoch time_of(const GlonassEphemeris& ephemeris) {
    return {ephemeris.week, ephemeris.time};
}

template <class Ephemeris>
ashtech::RecordingTimes recording_times(const std::vector<Ephemeris>& ephemerides) {
    std::vector<GpsEpoch> times;
    times.reserve(ephemerides.size());
    for (const Ephemeris& ephemeris : ephemerides) times.push_back(time_of(ephemeris));
    return ashtech::RecordingTimes(std::move(times));
}

obs::EventRecord new_point_event(const ashtech::Epoch& epoch, const obs::Hen& hen) {
    obs::EventRecord event;
    event.event_type = obs::EVENT_NEW_POINT;
    event.ref_time = epoch.time;
    event.point_number = epoch.site.view();
    event.hen = hen;
    // A listed site gives its own antenna height; the other two offsets stay those passed in.
    if (const auto listed = ashtech::site_list.find(epoch.site.view()); listed != ashtech::site_list.end()) {
        event.point_code = listed->second.point_code;
        event.point_info = listed->second.point_info;
        event.hen[0] = io::to_float(listed->second.antenna_height);
    }
    return event;
}

}  // namespace

// Members are initialized in the order of their declaration, not of this list. job_ and run_ must
// be declared ahead of ephemeris_input_, whose initializer uses them, and header_ ahead of
// output_. A missing E file throws from here, so no decoding starts.
AshtechDecoder::AshtechDecoder(const DecodeJob& job, DecodeRun& run)
    : job_(job),
      run_(run),
      input_(run, job.path),
      ephemeris_input_(open_ephemerides()),
      header_(DecoderTools::obs_header_init(job, run)),
      output_(run, job.path, header_, kOutputRules),
      navigation_(create_navigation(job.path)),
      glonass_navigation_(create_temporary(job.path, "TMP@@GLO", DEC_ERR_CREATE_EPHEMERIS)),
      gaps_(job.option) {
    const std::string ephemeris_file(platform::file_name(companion_path('E')));
    output_.missing().week = ephemeris_file + " holds no GPS ephemeris";
}

int AshtechDecoder::decode_file() {
    run_.say("ASHTECH to OBS conversion on file [%s]\n", job_.path.c_str());
    input_.begin_progress("ASHTECH -> OBS " + job_.path);
    setup_header();
    ashtech::read_site_list(companion_path('D'), ashtech::site_list);
    convert_ephemerides();

    // Built after setup_header, which fills receiver_ and leaves input_ behind the file header,
    // where scan_times begins too.
    ashtech::Timeline timeline(input_, receiver_, scan_times(), &output_.dating());
    while (read_epoch(timeline)) {
    }
    output_.add_left_out(timeline.strays(), timeline.stray_times());
    // No epoch had satellites, so the week is still unset; the ephemerides date the header as if
    // the recording began at 0 s.
    if (!has_week_) set_week(0);

    // Mode and GLONASS header must be final before output_.finish completes the files.
    set_final_mode();
    finish_glonass_nav();
    output_.finish({.navigation = &navigation_, .extra = &glonass_navigation_});
    run_.finish_progress();
    return DEC_OK;
}

// Swaps the first letter of the raw file's name and keeps the rest: for 'E', BSITEA04.123 gives
// ESITEA04.123, and bsitea04.123 gives esitea04.123. The case matters where file names are
// case-sensitive. `letter` must be a capital, or the shift to lower case goes wrong.
std::string AshtechDecoder::companion_path(char letter) const {
    const std::string_view name = platform::file_name(job_.path);
    if (name.starts_with('b')) letter = static_cast<char>(letter - 'A' + 'a');
    return (platform::folder_of(job_.path) + letter).append(io::columns(name, 1));
}

void AshtechDecoder::setup_header() {
    const auto receiver = ashtech::parse_file_header(input_.read(ashtech::kFileHeaderSize));
    if (!receiver) throw Failure(DEC_ERR_HEADER_CORRUPT);
    receiver_ = *receiver;

    ashtech::set_observables(header_, receiver_.mode);
    header_.receiver_type = receiver_.type_text();
    header_.receiver_version = receiver_.firmware;
    header_.num_channels = static_cast<std::uint16_t>(receiver_.channels());
    // The four characters after the first letter of the file name serve as point number until
    // note_site finds another.
    header_.long_point_number = io::columns(platform::file_name(job_.path), 1, 4);
    header_.hen[0] = io::to_float(ashtech::read_antenna_height(companion_path('S')));
    header_.decode_pgm = {'A', 'D', 1, 0};
    DecoderTools::stamp_decode_time(header_);
    // Made last, because it is built from the header with its observables and channels set.
    record_ = obs::ObsRecord(header_);
}

Input AshtechDecoder::open_ephemerides() const {
    const std::string path = companion_path('E');
    const std::string name(platform::file_name(path));
    if (!platform::exists(path)) throw Failure(DEC_ERR_FILE_NOT_FOUND, name + " is missing");
    try {
        return Input(run_, path);
    } catch (const Failure& failure) {
        // Keeps the result code and adds which file failed, since the caller named only the raw
        // file.
        throw Failure(failure.result(), name + " cannot be opened");
    }
}

ashtech::EarlyStretch AshtechDecoder::scan_times() const {
    // A second input on the same file, so looking ahead does not move input_.
    Input scan(run_, job_.path);
    scan.seek(input_.position());
    return ashtech::find_early_stretch(scan, receiver_, gaps_);
}

void AshtechDecoder::convert_ephemerides() {
    // The streams remember a failed write, and finishing the outputs reports it.
    glonass_writer_.write_header(glonass_navigation_.stream(), 0);
    // Both lists are complete before a record is written: whether one stands apart shows only
    // beside all the others.
    std::vector<BroadcastEphemeris> gps;
    std::vector<GlonassEphemeris> glonass;
    while (const auto found = ashtech::find_ephemeris(ephemeris_input_)) {
        if (const auto* orbit = std::get_if<BroadcastEphemeris>(&*found)) {
            gps.push_back(*orbit);
        } else {
            glonass.push_back(std::get<GlonassEphemeris>(*found));
        }
    }
    write_ephemerides(gps);
    write_ephemerides(std::move(glonass));
}

void AshtechDecoder::write_ephemerides(const std::vector<BroadcastEphemeris>& ephemerides) {
    const ashtech::RecordingTimes recording = recording_times(ephemerides);
    for (const BroadcastEphemeris& ephemeris : ephemerides) {
        // An ephemeris that stands apart is neither written nor used to date the recording.
        if (recording.stands_apart(time_of(ephemeris))) continue;
        dating_times_.push_back(time_of(ephemeris));
        DecoderTools::write_rinex_nav_record(navigation_.stream(), ephemeris);
    }
    gps_reference_ = recording.agreed();
}

void AshtechDecoder::write_ephemerides(std::vector<GlonassEphemeris> ephemerides) {
    const ashtech::RecordingTimes recording = recording_times(ephemerides);
    for (GlonassEphemeris& ephemeris : ephemerides) {
        if (recording.stands_apart(time_of(ephemeris))) continue;
        dating_times_.push_back(time_of(ephemeris));
        // GLONASS satellites are numbered on from the last GPS one. The check below keeps a bad
        // slot from indexing outside channels_, while its record is still written.
        const int satellite = obs::kLastGpsSatellite + ephemeris.slot;
        // Frequency numbers can be negative and are stored modulo 256: -7 becomes 249.
        if (obs::is_satellite(satellite)) channels_[satellite] = static_cast<std::uint8_t>(ephemeris.frequency_number);
        glonass_writer_.write_record(glonass_navigation_.stream(), ephemeris);
    }
    glonass_reference_ = recording.agreed();
}

// Goes back over the header that convert_ephemerides wrote with 0 seconds, now that the epochs
// have given the real figure. It must take up no more bytes than before, or it would run into the
// first record.
void AshtechDecoder::finish_glonass_nav() {
    std::FILE* file = glonass_navigation_.stream();
    if (!platform::seek(file, 0) || !glonass_writer_.write_header(file, observables_.glonass_seconds())) {
        throw Failure(DEC_ERR_WRITE_OBS);
    }
}

// False only at the end of the epochs; an epoch that is empty or left out gives true, so that the
// loop goes on.
bool AshtechDecoder::read_epoch(ashtech::Timeline& timeline) {
    std::optional<ashtech::Epoch> epoch = timeline.next();
    if (!epoch) return false;

    ++epochs_;
    if (!epoch->is_named()) ++unnamed_epochs_;
    // With a file for each occupation, unnamed epochs lie between sites and belong to no file.
    const bool left_out = run_.options.site_mode == kFilePerOccupation && !epoch->is_named();
    if (left_out) between_occupations_ = true;
    // Noted ahead of the early returns, so a clean epoch that is empty or left out still lets the
    // next written epoch give its position.
    if (ashtech::is_clean(*epoch)) after_clean_epoch_ = true;
    if (epoch->satellites.empty()) return true;

    if (!has_week_) set_week(epoch->time);
    if (!left_out) {
        observables_.convert(*epoch, record_);
        // The orbits are in the E file, not beside the epochs: the codes tell a pause of about a week.
        if (const int weeks = ranges_.weeks_on(record_, output_.dating()); weeks != 0) {
            // The shift must reach the timeline for later epochs, this epoch, and the record
            // already converted from it. One week adds 604800 s to each time.
            timeline.move_on(weeks);
            epoch->time += weeks * obs::kSecondsPerWeek;
            record_.time = epoch->time;
            output_.pause_by_codes(epoch->time);
        }
    }
    // Asked outside the condition below, so gaps_ is given the left-out epochs too.
    const bool after_gap = gaps_.splits_at(epoch->time);
    // Splitting comes before the writes, which puts this epoch into the new piece.
    if (!left_out && (after_gap || between_occupations_)) split(epoch->time);
    output_.write(ashtech::navigation_solution(*epoch));
    if (left_out) return true;

    output_.write(record_);
    header_.gps_utc = static_cast<std::uint8_t>(observables_.glonass_seconds());
    take_position(*epoch);
    note_site(*epoch);
    return true;
}

void AshtechDecoder::set_week(double first_time) {
    // GPS ephemerides are preferred; GLONASS ones decide only when no GPS reference was agreed on,
    // and without either the week is 0.
    const std::optional<GpsEpoch>& reference = gps_reference_ ? gps_reference_ : glonass_reference_;
    header_.gps_week = static_cast<std::int16_t>(reference ? week_near(first_time, *reference, dating_times_) : 0);
    has_week_ = true;
    // The times are handed over relative to the start of the header's week, so this has to wait
    // until that week is known.
    for (const GpsEpoch& time : dating_times_) output_.date_by(seconds_between({header_.gps_week, 0}, time));
}

void AshtechDecoder::split(double next_time) {
    // Mode and point number here describe the piece that ends, so they are set before
    // output_.split. What follows that call prepares the next piece.
    if (between_occupations_) header_.set_mode(obs::kShortStatic);
    if (header_.long_point_number.empty()) header_.long_point_number = "X";
    output_.split(next_time);

    header_.set_mode(obs::kStatic);
    gaps_.begin_file();
    between_occupations_ = false;
    needs_position_ = true;
}

void AshtechDecoder::take_position(const ashtech::Epoch& epoch) {
    const bool is_first_fix = needs_position_ && epoch.satellites.size() >= kSatellitesOfFix &&
                              DecoderTools::position_plausible(epoch.position);
    // Epochs that follow a clean one update the position again and again. The first plausible fix
    // of a piece also gives it, so a piece without clean epochs still gets one.
    if (after_clean_epoch_ || is_first_fix) header_.position = epoch.position;
    after_clean_epoch_ = false;
    if (is_first_fix) needs_position_ = false;
}

void AshtechDecoder::note_site(const ashtech::Epoch& epoch) {
    if (!epoch.is_named()) {
        // Adds the kinematic bits and leaves the others of ident.
        header_.ident |= obs::kKinematic;
        return;
    }
    // A name contained in the current point number counts as the same site, so its further epochs
    // raise no new event.
    if (io::contains(header_.long_point_number.view(), epoch.site.view())) return;

    run_.restart_progress("ASHTECH -> OBS  " + epoch.site.str());
    header_.long_point_number = epoch.site.view();
    // Unnamed epochs came before this named one: the receiver moved and then stood still.
    if (header_.mode() == obs::kKinematic) header_.set_mode(obs::kStopAndGo);
    // With a file for each occupation the new file itself marks the new point.
    if (run_.options.site_mode != kFilePerOccupation) output_.write(new_point_event(epoch, header_.hen));
}

void AshtechDecoder::set_final_mode() {
    const int site_mode = run_.options.site_mode;
    // Whole percent, rounded down: 199 unnamed epochs of 1000 give 19, which is below a threshold
    // of 20 and makes the recording static. Without epochs the share is 0.
    const std::int64_t unnamed_percent = epochs_ > 0 ? unnamed_epochs_ * 100 / epochs_ : 0;
    if (site_mode == kAlwaysStatic ||
        (site_mode == kStaticBelowThreshold && run_.options.kinematic_threshold > unnamed_percent)) {
        header_.set_mode(obs::kStatic);
    }
    // split has set the mode back to static for the piece now open, and no further split closes
    // it.
    if (site_mode == kFilePerOccupation) header_.set_mode(obs::kShortStatic);
}

}  // namespace decoder
