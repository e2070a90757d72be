/*
 * Converts one GPSCard recording into observation, navigation and almanac output. It reads the
 * recording more than once: a scan settles the week and, for binary logs, the channels, then the
 * input goes back and the main loop hands each line or message to a parser and the result to an
 * add method. Observations travel through the shared `epoch_`, which has to be emptied before each
 * parse because the parsers append to it. A recording that ends without a valid position may be
 * converted again with its ephemerides read first.
 */
#include "decoder/formats/novatel/novatel_decoder.h"

#include <algorithm>
#include <cmath>

#include "decoder/formats/novatel/ascii_logs.h"
#include "decoder/formats/novatel/binary_logs.h"
#include "decoder/formats/novatel/epoch_messages.h"
#include "decoder/formats/novatel/messages.h"
#include "decoder/formats/novatel/orbit_file.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/toolkit/block_fields.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/nav_writer.h"

namespace decoder {
namespace {

/// Twelve observations with all their digits take a little more than 1000 characters.
constexpr std::size_t kLongestLine = 4096;

constexpr OutputRules kOutputRules{.when_not_created = DEC_ERR_OPEN_OBS, .span_in_param_interval = true};

/// Marks are numbered on from file to file, for as long as the library is loaded.
std::uint16_t next_mark_number = 0;

Input open_recording(const DecodeJob& job, DecodeRun& run) {
    run.say("Novatel goes binary conversion with %s ", job.path.c_str());
    return {run, job.path};
}

// Starts out as single-frequency; `scan_observables` describes the channels anew if it meets a
// second frequency.
obs::OBSERVATION_HEADER default_header(const DecodeJob& job, const DecodeRun& run) {
    obs::OBSERVATION_HEADER header = DecoderTools::obs_header_init(job, run);
    header.receiver_type = "NovAtel GPSCard";
    header.receiver_version = "7xx  9xx";
    describe_channels(header, false);
    return header;
}

bool is_range_message(std::uint32_t number) {
    return number == novatel::kRange || number == novatel::kChannelRange || number == novatel::kCompressedRange;
}

/// Whether the epoch after `earlier` confirms its week: a damaged week puts one of the two a week or more away.
bool confirms(const std::optional<GpsEpoch>& earlier, const GpsEpoch& later) {
    // Epochs 30 s apart pass. If one of the two has a week that is off by one, they lie about
    // 604800 s apart, against a limit of 86400.
    return earlier && std::abs(seconds_between(*earlier, later)) <= obs::kSecondsPerDay;
}

/// Text logs begin with '$'. Where a damaged byte took its place, the rest of the first line still holds text, and the
/// next line begins with '$'.
bool is_text_log(std::string_view start) {
    if (start.starts_with('$')) return true;
    // An empty file gives an empty rest here, where substr(1) would throw.
    const std::string_view rest = start.substr(std::min<std::size_t>(1, start.size()));
    const std::size_t end = rest.find('\n');
    // The order matters: the index `end + 1` is valid only after both the missing line feed and
    // the one that ends the peeked text are ruled out.
    if (end == std::string_view::npos || end + 1 == rest.size() || rest[end + 1] != '$') return false;
    return std::all_of(rest.begin(), rest.begin() + end, [](char c) { return c == '\r' || (c >= ' ' && c <= '~'); });
}

}  // namespace

int NovatelDecoder::decode_file(const DecodeJob& job, DecodeRun& run) {
    // Taken once, outside the lambda: if the first pass gave out marks 4 and 5, the second has to
    // start at 4 again, not at 6.
    const std::uint16_t first_mark_number = next_mark_number;
    return with_ephemerides_ahead([&](EphemerisPass pass) {
        // The second pass begins the file anew, as if the first had not been.
        next_mark_number = first_mark_number;
        return NovatelDecoder(job, run, pass).decode();
    });
}

// The members are built in the order of their declaration, so the recording is opened before the
// navigation file is created, and `header_` is filled before `output_` receives it.
NovatelDecoder::NovatelDecoder(const DecodeJob& job, DecodeRun& run, EphemerisPass ephemerides)
    : job_(job),
      run_(run),
      ephemerides_read_(ephemerides),
      input_(open_recording(job, run)),
      navigation_(create_navigation(job.path)),
      header_(default_header(job, run)),
      output_(run, job.path, header_, kOutputRules) {}

int NovatelDecoder::decode() {
    // Comes first so that the companion's ephemerides are in the table, and have had their chance
    // to date the recording, before any epoch is read.
    read_orbit_file();
    // The two extra bytes leave room for the line feed and the '$' that follow a first line of the
    // greatest length.
    const bool is_text = is_text_log(io::as_text(input_.peek(kLongestLine + 2)));
    // This leaves the input at offset 0, on which the scans below rely: they start reading
    // wherever it stands.
    if (ephemerides_read_ == EphemerisPass::kReadAhead) read_ahead(is_text);
    if (is_text) {
        scan_text_week();
    } else {
        describe_binary_recording();
    }

    input_.begin_progress("NOVATEL -> OBS  " + job_.path);
    if (is_text) {
        while (input_.more()) read_line(input_.read_line(kLongestLine).value_or(""));
    } else {
        // Each body is taken, even if `read_message` has no use for it, so that the next head is
        // not looked for inside it.
        SyncBlocks blocks(input_);
        while (const auto head = blocks.next()) read_message(head->number, novatel::take_message(blocks, *head));
    }
    finish();
    return DEC_OK;
}

/// Only into the table, for the fixes: each goes to the navigation file where the pass comes to it.
void NovatelDecoder::read_ahead(bool is_text) {
    const auto store = [](const std::optional<BroadcastEphemeris>& ephemeris) {
        if (ephemeris) ephemeris_table.store(*ephemeris);
    };
    if (is_text) {
        while (input_.more()) {
            novatel::Fields fields(input_.read_line(kLongestLine).value_or(""));
            // The name has to be taken off first; the parser goes on from the field behind it.
            if (fields.next() == "$REPA") store(novatel::parse_raw_ephemeris(fields));
        }
    } else {
        SyncBlocks blocks(input_);
        while (const auto head = blocks.next()) {
            const io::Bytes body = novatel::take_message(blocks, *head);
            if (head->number == novatel::kRawEphemeris) store(read_raw_ephemeris(io::ByteReader(body)));
        }
    }
    input_.seek(0);
}

// The companion's ephemerides take the same way as those of the recording: they are written to the
// navigation file, counted and used for the week.
void NovatelDecoder::read_orbit_file() {
    auto orbits = novatel::OrbitFile::open_beside(job_.path);
    if (!orbits) return;
    run_.say("Novatel ephemeris data is being decoded: %s ", orbits->path().c_str());
    while (const auto ephemeris = orbits->next()) add_ephemeris(ephemeris);
}

void NovatelDecoder::describe_binary_recording() {
    const auto tagged = novatel::read_tagged_header(input_);
    if (tagged) {
        tagged->describe(header_);
        output_.week().offer(tagged->week);
    }
    // Behind the header of a tagged recording, if there is one. The scan may run to the end of the
    // file, and the main loop has to begin here again.
    const std::int64_t data_start = input_.position();
    scan_observables(tagged.has_value());
    input_.seek(data_start);
    // Comes after the scan because sorting the sites needs the recording's week, which the scan
    // may still supply.
    if (tagged) output_.set_sites(tagged->sites);
}

/// The size of a slot must be known before the first epoch is written, and the second frequency may lock long after.
void NovatelDecoder::scan_observables(bool is_tagged) {
    bool is_dual = false;
    std::optional<GpsEpoch> previous;
    SyncBlocks blocks(input_);
    while (const auto head = blocks.next()) {
        const io::Bytes body = novatel::take_message(blocks, *head);
        // The header of a tagged recording has said what its own messages hold.
        if (is_tagged && !is_range_message(head->number)) continue;
        // Needed even after a failed parse, which may have left some satellites behind.
        epoch_.slots.clear();
        const auto epoch = novatel::parse_epoch(head->number, body, epoch_);
        if (!epoch || !is_time_of_week(epoch->time.seconds)) continue;
        // The recording's week is the first that the next epoch confirms, so that a damaged one cannot date it.
        if (confirms(previous, epoch->time)) output_.week().offer(previous->week);
        // Also replaced when it was not confirmed. With weeks 900, 1500, 900, 900 and epochs
        // seconds apart, the damaged second one confirms nothing and is confirmed by nothing; the
        // fourth confirms the third, and 900 is offered.
        previous = epoch->time;
        is_dual = is_dual || epoch->has_second_frequency;
        // Only a recording with both frequencies can stop early; one with a single frequency is
        // read to its end.
        if (is_dual && output_.week().is_known()) break;
    }
    if (is_dual) describe_channels(header_, true);
}

/// As `scan_observables` does it for binary logs.
void NovatelDecoder::scan_text_week() {
    std::optional<GpsEpoch> previous;
    // If the week is known already, no line is read at all.
    while (input_.more() && !output_.week().is_known()) {
        novatel::Fields fields(input_.read_line(kLongestLine).value_or(""));
        if (fields.next() != "$RNGA") continue;
        epoch_.slots.clear();
        const auto time = novatel::parse_range(fields, epoch_);
        if (!time || !is_time_of_week(time->seconds)) continue;
        if (confirms(previous, *time)) output_.week().offer(previous->week);
        previous = time;
    }
    input_.seek(0);
}

void NovatelDecoder::read_line(std::string_view line) {
    novatel::Fields fields(line);
    const std::string_view name = fields.next();
    if (name == "$RNGA") {
        DecoderTools::clear_obs_epoch(header_, epoch_);
        const auto time = novatel::parse_range(fields, epoch_);
        // When the parse fails, what it left in `epoch_` is not written, and the next range log
        // clears it.
        if (time) add_range_epoch(*time);
        // Set after a good parse even if `add_range_epoch` could not date the epoch and wrote
        // nothing.
        range_seen_ = range_seen_ || time;
    } else if (name == "$POSA") {
        add_position(novatel::parse_position(fields));
    } else if (name == "$CLKA") {
        add_clock(novatel::parse_clock(fields));
    } else if (name == "$REPA") {
        add_ephemeris(novatel::parse_raw_ephemeris(fields));
    } else if (name == "$RALA") {
        add_almanac(novatel::parse_raw_almanac(fields));
    } else if (name == "$ALMA") {
        add_almanac(novatel::parse_almanac(fields));
    }
}

void NovatelDecoder::read_message(std::uint32_t number, io::Bytes body) {
    switch (number) {
        case novatel::kPosition: return add_position(novatel::parse_position(body));
        case novatel::kClock: return add_clock(novatel::parse_clock(body));
        case novatel::kMarkPosition: return add_mark(novatel::parse_mark(body));
        case novatel::kRawEphemeris: return add_ephemeris(read_raw_ephemeris(io::ByteReader(body)));
        case novatel::kRawAlmanac: return add_almanac(novatel::parse_raw_almanac(body));
        case novatel::kAlmanac: return add_almanac(novatel::parse_almanac(body));
        // The numbers left over are either epochs or of no interest; `parse_epoch` gives nothing
        // for the latter.
        default: break;
    }
    DecoderTools::clear_obs_epoch(header_, epoch_);
    const auto head = novatel::parse_epoch(number, body, epoch_);
    if (!head) return;
    if (!is_range_message(number)) return add_tagged_epoch(head->time);
    add_range_epoch(head->time);
    // Compressed ranges do not open the way for position logs: in a binary recording that has no
    // other range logs, `add_position` drops each position.
    if (number != novatel::kCompressedRange) range_seen_ = true;
}

void NovatelDecoder::add_range_epoch(const GpsEpoch& time) {
    const auto seconds = output_.week().epoch_time(time);
    if (!seconds) return;
    epoch_.time = *seconds;
    // Four blanks, not `kNoSite`, so that these epochs do not move the site tracker on.
    epoch_.site = "    ";
    // Stands before the slots are dropped, so an epoch that loses all its satellites still counts
    // for the spacing.
    interval_.add(epoch_.time);
    epoch_.drop_unreadable_slots();
    // Tried with each epoch that has satellites until the header holds a valid position or a
    // position log arrives.
    if (need_position_ && !epoch_.slots.empty()) {
        fix_.from_epoch(epoch_, header_);
        // A fix from bad ranges can be plausible and yet too far from the ground for a valid header.
        need_position_ = !obs::is_valid_position(header_.position);
    }
    output_.add(epoch_);
}

// Unlike a range epoch, this one takes no part in the interval estimate or the search for a fix.
void NovatelDecoder::add_tagged_epoch(const GpsEpoch& time) {
    const auto seconds = output_.week().epoch_time(time);
    if (!seconds) return;
    epoch_.time = *seconds;
    epoch_.site = OccupationOutput::kNoSite;
    output_.add(epoch_);
}

void NovatelDecoder::add_position(const std::optional<novatel::PositionLog>& log) {
    if (!log || !range_seen_) return;
    obs::NavRecord record;
    record.ref_time = output_.week().time_of(log->time);
    record.xyz = log->position;
    // From the latest clock log before this one, or 0 if none has come.
    record.recv_clock_error = clock_offset_;
    output_.add(record);
    if (has_every_coordinate(record.xyz) && obs::is_valid_position(record.xyz)) header_.position = record.xyz;
    // Even a position that the header cannot take ends the search for a fix from the ranges.
    need_position_ = false;
    position_seen_ = true;
}

// Gives two records with the same time, the position and the numbered event. It does not wait for
// a range log and leaves the header's position alone.
void NovatelDecoder::add_mark(const std::optional<novatel::PositionLog>& log) {
    if (!log) return;
    obs::NavRecord record;
    record.ref_time = output_.week().time_of(log->time);
    record.xyz = log->position;
    record.hdop = record.vdop = 1;
    output_.add(record);

    obs::EventRecord event;
    event.event_type = obs::EVENT_EXTERN;
    event.ref_time = record.ref_time;
    event.event_num = next_mark_number++;
    output_.add(event);
}

void NovatelDecoder::add_clock(const std::optional<double>& offset) {
    if (offset) clock_offset_ = io::to_float(*offset);
}

void NovatelDecoder::add_ephemeris(const std::optional<BroadcastEphemeris>& ephemeris) {
    // One that the table does not accept is neither written nor counted, and does not date the
    // recording.
    if (ephemeris && ephemeris_table.store(*ephemeris)) {
        DecoderTools::write_rinex_nav_record(navigation_.stream(), *ephemeris);
        output_.week().date_by({ephemeris->week, ephemeris->toe});
        ++ephemerides_;
    }
}

void NovatelDecoder::add_almanac(const std::optional<AlmanacEntry>& entry) {
    if (!entry) return;
    // Created with the first entry, so that `finish` makes an almanac file only when there is
    // something to put in it.
    if (!almanac_) almanac_.emplace();
    almanac_->store(*entry);
}

void NovatelDecoder::finish() {
    header_.interval = interval_.estimate();
    std::optional<platform::PendingFile> almanac;
    if (almanac_) {
        almanac = create_temporary(job_.path, "TMP@@ALM", DEC_ERR_OPEN_ALMANAC);
        almanac_->write(almanac->stream());
    }
    // Before anything is told of the epochs, which the second pass tells again.
    const bool needs_second_pass = ephemerides_read_ == EphemerisPass::kAsTheyCome && output_.week().is_known() &&
                                   !obs::is_valid_position(header_.position);
    if (needs_second_pass) throw Failure(DEC_ERR_NO_POSITION);
    output_.missing() = {.week = "none of its range logs gives the week", .position = missing_position()};
    // The pointer refers to the local `almanac`, which lives until this call is over; null stands
    // for no almanac.
    output_.finish({.navigation = &navigation_, .almanac = almanac ? &*almanac : nullptr});
    run_.finish_progress();
}

std::string NovatelDecoder::missing_position() const {
    // Asked first because a position log, even a useless one, stops the search for a fix, so the
    // ephemerides are not to blame.
    if (position_seen_) return "its position logs give none that can be used";
    if (ephemerides_ == 0) return "it holds no position log and no ephemeris";
    return "it holds no position log, and no epoch gave a fix from its ephemerides";
}

}  // namespace decoder
