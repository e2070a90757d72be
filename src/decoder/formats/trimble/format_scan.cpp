/*
 * Two passes over the whole input, made before decoding, collect what the first written epoch
 * already depends on. scan_format stops as soon as the epoch layout is settled, while scan_weeks
 * reads to the end, because the weeks are weighed by how often they occur. Both pull records
 * through next_record and then return the input to position 0, so either can be followed by
 * another pass.
 */
#include "decoder/formats/trimble/format_scan.h"

#include <algorithm>

#include "decoder/formats/trimble/channel_state.h"
#include "decoder/formats/trimble/epoch17.h"
#include "decoder/formats/trimble/framing.h"
#include "decoder/formats/trimble/orbit_records.h"
#include "decoder/formats/trimble/receiver_records.h"

namespace decoder::trimble {
namespace {

constexpr int kMaxObsoleteRecords = 20;

// An epoch that does not parse counts as one without L2.
bool holds_l2(const Record& record) {
    const auto epoch = parse_epoch17(record.body);
    return epoch && std::any_of(epoch->satellites.begin(), epoch->satellites.end(),
                                [](const Satellite17& satellite) { return satellite.has_l2(); });
}

/// Only a file that lost its receiver record is judged by the length of its satellite records.
bool holds_l2_part(const Record& record) {
    const auto satellite = parse_satellite7(record.body);
    return satellite && satellite->l2;
}

}  // namespace

Format scan_format(Input& input) {
    Format format;
    bool has_receiver = false;
    bool satellites_hold_l2 = false;
    int obsolete_records = 0;
    while (const auto record = next_record(input)) {
        switch (record->type) {
            case RecordType::kReceiver6:
            case RecordType::kReceiver12:
                if (const auto receiver = parse_receiver(*record)) {
                    has_receiver = true;
                    format.dual_frequency = format.dual_frequency || receiver->dual_frequency;
                }
                break;
            case RecordType::kSatellite7:
                format.has_type7 = true;
                // Kept apart from format.dual_frequency, so that a receiver record found later
                // still outweighs it.
                satellites_hold_l2 = satellites_hold_l2 || holds_l2_part(*record);
                break;
            case RecordType::kEpoch17:
                format.has_type17 = true;
                // A receiver record that speaks of one frequency does not hide what the epochs hold.
                format.dual_frequency = format.dual_frequency || holds_l2(*record);
                break;
            default:
                // The count is raised only for types 0 to 2 and is never reset: 20 such records
                // are tolerated, the 21st throws.
                if (record->type <= RecordType::kLastObsolete && ++obsolete_records > kMaxObsoleteRecords) {
                    throw Failure(DEC_ERR_INIT_HEADER);
                }
        }
        if (format.has_type17 && format.dual_frequency) break;
        // With a receiver record one type-7 or type-17 record is enough. Without one, only an
        // epoch with L2 ends the loop early; otherwise the file is read to its end.
        if (has_receiver && (format.has_type7 || format.has_type17)) break;
    }
    // Without a receiver record, as in a file whose start is lost, the satellite records speak for themselves.
    if (!has_receiver) format.dual_frequency = format.dual_frequency || satellites_hold_l2;
    input.seek(0);
    return format;
}

void scan_weeks(Input& input, RecordingWeeks& weeks) {
    using Source = RecordingWeeks::Source;
    while (const auto record = next_record(input)) {
        if (record->type == RecordType::kInfo) {
            // Stored weeks are made full before they are counted: 300 becomes 1323, while 400
            // stays 400.
            if (const auto week = parse_info_week(*record)) weeks.add(full_week(*week), Source::kWeekRecord);
        } else if (record->type == RecordType::kReceiver12) {
            const auto receiver = parse_receiver(*record);
            if (receiver && receiver->week) weeks.add(full_week(*receiver->week), Source::kWeekRecord);
        } else if (record->type == RecordType::kEphemeris21) {
            // The week is already full here. kept_week gives the same number that store_ephemeris
            // later tests with agrees.
            if (const auto ephemeris = parse_ephemeris21(record->body))
                weeks.add(kept_week(*ephemeris), Source::kEphemeris);
        }
    }
    input.seek(0);
}

}  // namespace decoder::trimble
