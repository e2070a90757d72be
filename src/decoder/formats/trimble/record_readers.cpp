/*
 * Records are handed to read_record in file order and become epochs, navigation records, events
 * and header fields. Satellites of type 7 arrive one by one and gather in epoch_ until write_epoch
 * sends them out; a type-17 record fills and writes an epoch at once. The time of the last epoch,
 * kept in sites_, serves to place positions and events on the same running time scale. Ephemerides
 * are checked against weeks_, which has to be filled before the first record is read.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "decoder/formats/trimble/epoch17.h"
#include "decoder/formats/trimble/receiver_records.h"
#include "decoder/formats/trimble/site_names.h"
#include "decoder/formats/trimble/trimble_decoder.h"
#include "decoder/formats/trimble/trimble_log.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/receiver_blocks.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/nav_writer.h"
#include "io/byte_reader.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"
#include "obs/dating_times.h"
#include "obs/point_database.h"

namespace decoder {
namespace {

using trimble::Record;
using trimble::RecordType;
using trimble::SiteMark;
using trimble::text_field;

// The sub-types of type 5. The one that names the week was read before: see trimble::scan_weeks.
constexpr int kInfoPointName = 0;
constexpr int kInfoSerial = 2;

/// Epochs that are closer do not tell the interval.
constexpr double kShortestSpacing = 0.01;  // s
/// Of `l2_squared`.
constexpr std::int32_t kAllSatellites = -1;

/// The antenna's fields are filled up with blanks, not ended by a NUL.
template <std::size_t N>
void fill_with_blanks(obs::FixedText<N>& field, std::string_view text) {
    // The blanks go in first, and copy then overwrites at most N of them: "AB" in a field of four
    // ends in two blanks, and a longer text is cut.
    field.bytes.fill(' ');
    text.copy(field.bytes.data(), N);
}

}  // namespace

// Any type other than 7 ends a gathered epoch, so that epoch is written before the new record
// changes the header, the site or the dating. With nothing gathered, write_epoch does nothing.
void TrimbleDecoder::read_record(const Record& record) {
    if (record.type != RecordType::kSatellite7) write_epoch();
    switch (record.type) {
        // The types that return here skip the log line below; those that break reach it, among
        // them type 15, which is logged and not decoded.
        case RecordType::kEphemeris3: return read_ephemeris_record(record);
        case RecordType::kEphemeris21: return read_ephemeris_record21(record);
        case RecordType::kPositionFix: return read_position(record);
        case RecordType::kSite: return read_site_record(record);
        case RecordType::kEvent: return read_event_record(record);
        case RecordType::kInfo: read_info_record(record); break;
        case RecordType::kReceiver6:
        case RecordType::kReceiver12: read_receiver_record(record); break;
        case RecordType::kSatellite7: read_epoch_record(record); break;
        case RecordType::kEpoch17: read_epoch_record17(record); break;
        case RecordType::kPosition: read_position(record); break;
        case RecordType::kIonosphere: break;
        default: return;
    }
    trimble_log("* record %d end\n", static_cast<int>(record.type));
}

double TrimbleDecoder::run_on(double seconds_of_week) const {
    // A record far from the epochs keeps its own seconds.
    const double last_epoch = sites_.last_epoch_time();
    const double continued = obs::continued_from(seconds_of_week, last_epoch);
    // Example: if the last epoch is at 604790 s and 5 s is continued to 604805 s, the two are 15 s
    // apart and 604805 is used. At a distance of a day or more the argument comes back unchanged.
    return std::abs(continued - last_epoch) < obs::kSecondsPerDay ? continued : seconds_of_week;
}

// The ephemeris is taken by value because its week is replaced by the kept one, which is then what
// the table and the navigation file receive. An ephemeris whose week does not agree with the
// recording leaves no trace in either, nor in the count.
void TrimbleDecoder::store_ephemeris(BroadcastEphemeris ephemeris) {
    if (ephemeris.week > obs::kMaxWeek) return;
    ephemeris.week = trimble::kept_week(ephemeris);
    if (!weeks_.agrees(ephemeris.week)) return;
    ephemeris_table.store(ephemeris);
    ++ephemerides_;
    // The output is dated in seconds from the start of the header's week, so this needs a header
    // that has a week. With week 1500 in the header, an ephemeris of week 1501 with toe 7200 gives
    // 604800 + 7200 = 612000 s.
    if (header_.gps_week > 0 && header_.gps_week != obs::kUnsetWeek) {
        output_.date_by((ephemeris.week - header_.gps_week) * obs::kSecondsPerWeek + ephemeris.toe);
    }
    DecoderTools::write_rinex_nav_record(navigation_.stream(), ephemeris);
}

// Type 3 goes to the navigation file only: it is not stored in the table, not counted, and does
// not date the output. Its week is used as parsed, without kept_week.
void TrimbleDecoder::read_ephemeris_record(const Record& record) {
    const auto ephemeris = trimble::parse_ephemeris3(record.body);
    if (ephemeris && weeks_.agrees(ephemeris->week))
        DecoderTools::write_rinex_nav_record(navigation_.stream(), *ephemeris);
}

void TrimbleDecoder::read_ephemeris_record21(const Record& record) {
    const auto ephemeris = trimble::parse_ephemeris21(record.body);
    if (!ephemeris) return;
    // jumps_ hears the ephemeris before store_ephemeris can turn it down, so one whose week does
    // not agree still counts here. The week limit is therefore tested in both places.
    if (ephemeris->week <= obs::kMaxWeek) jumps_.hear(ephemeris->prn, {trimble::kept_week(*ephemeris), ephemeris->toe});
    store_ephemeris(*ephemeris);
}

void TrimbleDecoder::read_info_record(const Record& record) {
    if (record.subtype == kInfoPointName) {
        constexpr std::size_t kWidth = 5;
        // With "12345678" as the site name, a full "ABCDE" gives "ABCDE678", whereas "AB" replaces
        // the whole name.
        const std::string_view name = text_field(record, 2, kWidth);
        header_.long_point_number = name;
        // A name that fills its field replaces only so many characters.
        sites_.site_name.replace(0, name.size() == kWidth ? kWidth : std::string::npos, name);
    } else if (record.subtype == kInfoSerial) {
        header_.receiver_serial = text_field(record, 24, 12);
    }
}

// The week in the record is not used here, since scan_weeks has already counted it. A later
// receiver record overwrites the values of an earlier one.
void TrimbleDecoder::read_receiver_record(const Record& record) {
    const auto receiver = trimble::parse_receiver(record);
    if (!receiver) return;
    header_.receiver_version = receiver->version;
    header_.num_channels = static_cast<std::uint16_t>(receiver->channels);
    header_.hen[0] = io::to_float(receiver->antenna_height);
}

void TrimbleDecoder::read_position(const Record& record) {
    auto position = trimble::parse_position(record);
    if (!position) return;
    // Only the first valid position enters the header; each valid one is written to the output.
    if (!std::exchange(has_position_, true)) header_.position = position->xyz;
    position->ref_time = run_on(position->ref_time);
    output_.write(*position);
}

void TrimbleDecoder::read_event_record(const Record& record) {
    auto event = trimble::parse_event(record);
    if (!event) return;
    // A comment carries no time and takes that of the last timed event, so the time is remembered
    // before it is assigned below.
    if (event->event_type != obs::EVENT_COMMENT) last_event_time_ = run_on(event->ref_time);
    event->ref_time = last_event_time_;
    output_.write(*event);
}

void TrimbleDecoder::read_epoch_record(const Record& record) {
    if (const auto raw = trimble::parse_satellite7(record.body)) {
        // The record that ended the last epoch may have been damaged or lost.
        const bool repeats = std::any_of(epoch_.slots.begin(), epoch_.slots.end(),
                                         [&raw](const obs::ObsSlot& slot) { return slot.satellite == raw->prn; });
        // A satellite that is already in the epoch must belong to the next one. After a gap a
        // different time shows the same: with 100 s gathered and 101 s read, the old epoch goes
        // out first. This has to happen before epoch_.time is set, as write_epoch stamps the
        // gathered satellites with it.
        if (repeats || (record.after_gap && std::abs(raw->time - epoch_.time) > kShortestSpacing)) write_epoch();

        // A satellite that has no state to count its cycles on is left out; the others of its epoch stay.
        if (is_prn(raw->prn)) {
            epoch_.time = raw->time;
            epoch_.slots.push_back(channels_.at(raw->prn - 1).measure(*raw));
            if (raw->l2) header_.l2_squared = kAllSatellites;
        }
    }
    // Sub-type 0 marks the last satellite, and closes the epoch even when that satellite could not
    // be parsed or was left out.
    if (record.subtype == 0) write_epoch();
}

// read_record has already written out any type-7 satellites, so they do not mix with these. If no
// satellite is plausible, the list stays empty and write_epoch writes nothing.
void TrimbleDecoder::read_epoch_record17(const Record& record) {
    const auto epoch = trimble::parse_epoch17(record.body);
    if (!epoch) return;
    epoch_.time = epoch->time;
    trimble::add_satellites(*epoch, epoch_, header_);
    write_epoch();
}

// The order matters: the dating is settled first, then the spacing is measured, then the epoch is
// noted, written and cleared.
void TrimbleDecoder::write_epoch() {
    if (epoch_.slots.empty()) return;
    const double seconds_of_week = epoch_.time;
    // The receiver records the ephemerides before the epoch that they came with.
    jumps_.follow(output_, epoch_);
    // Where no ephemeris record told it, the codes may.
    if (const int weeks = ranges_.weeks_on(epoch_, output_.dating()); weeks != 0) {
        // The output and jumps_ have to move by the same number of weeks. The time is then worked
        // out again from the seconds that the record gave, not from the value that was dated
        // before the move.
        output_.move_on(weeks);
        jumps_.move_on(weeks);
        epoch_.time = output_.run_on(seconds_of_week);
        output_.pause_by_codes(epoch_.time);
    }
    // Measured before note_epoch, which would make this epoch the last one and the spacing 0. The
    // interval can only shrink here: spacings of 30, 15 and 60 s leave it at 15 or less, and a
    // step back in time is ignored.
    const double spacing = epoch_.time - sites_.last_epoch_time();
    if (sites_.has_epoch() && spacing > kShortestSpacing) {
        header_.interval = std::min(header_.interval, io::to_float(spacing));
    }

    sites_.note_epoch(epoch_.time);
    epoch_.site = io::columns(sites_.site_name, 4);
    output_.write(epoch_);
    DecoderTools::clear_obs_epoch(header_, epoch_);
}

void TrimbleDecoder::read_site_record(const Record& record) {
    switch (const auto mark = static_cast<SiteMark>(record.subtype)) {
        case SiteMark::kSite:
            // The height stands at offset 50 in this mark and at 0 in the next. Only this one sets
            // the point information, and only when the name is not blank.
            if (read_site_name(record, 50)) header_.point_info = sites_.site_name;
            break;
        case SiteMark::kNextSite: read_site_name(record, 0); break;
        case SiteMark::kAntennaHeight: take_antenna_height(trimble::parse_antenna_height(record, 0)); break;
        case SiteMark::kReceiver:
            header_.receiver_type = text_field(record, 0, 16);
            header_.receiver_serial = text_field(record, 16, 16);
            break;
        case SiteMark::kAntenna:
            fill_with_blanks(header_.antenna_type, trimble::antenna_name(text_field(record, 6, 2)));
            fill_with_blanks(header_.antenna_number, io::columns(io::as_text(record.body), 8));
            break;
        case SiteMark::kComment: {
            obs::EventRecord event;
            event.event_type = obs::EVENT_COMMENT;
            // The first six characters are the time as text, such as "345600" for 345600 s; the
            // comment follows them.
            event.ref_time = run_on(io::to_double(text_field(record, 0, 6)));
            event.comment = text_field(record, 6);
            output_.write(event);
            break;
        }
        default: sites_.note_mark(mark);
    }
}

// Tells whether the record held a name. sites_ receives the height in either case, given or not,
// but the header changes only through take_antenna_height, which ignores a height that is not
// given.
bool TrimbleDecoder::read_site_name(const Record& record, std::size_t height_offset) {
    const trimble::AntennaHeight height = trimble::parse_antenna_height(record, height_offset);
    const std::optional<std::string> name = trimble::parse_site_name(record, height_offset);
    // A blank name leaves the one that was read before.
    if (name) {
        sites_.name_site(*name, height.metres);
        run_.restart_progress("TRIMBLE -> OBS  " + *name);
    } else {
        sites_.set_antenna_height(height.metres);
    }
    take_antenna_height(height);
    return name.has_value();
}

void TrimbleDecoder::take_antenna_height(const trimble::AntennaHeight& height) {
    if (!height.is_given()) return;
    sites_.set_antenna_height(height.metres);
    header_.hen[0] = io::to_float(height.metres);
    // The flag is added to ident, so the other bits there stay as they are.
    if (height.is_slope) header_.ident |= obs::kSlopeHeight;
}

}  // namespace decoder
