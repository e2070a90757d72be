/*
 * Fixed offsets in a record's body are turned into receiver data, weeks, positions and events.
 * Each parser reads all its fields first and asks the reader once, at the end, whether they were
 * there, so values from a short record never leave the function.
 */
#include "decoder/formats/trimble/receiver_records.h"

#include <cmath>

#include "decoder/gps/constants.h"
#include "io/byte_reader.h"
#include "io/narrow.h"
#include "platform/format.h"

namespace decoder::trimble {

// Types 6 and 12 hold the same fields at different offsets, and only type 12 has a week. Its
// height ends at byte 56 + 8 = 64 of the body, which with the head of 4 is the minimum length of
// 68 in framing.cpp.
std::optional<Receiver> parse_receiver(const Record& record) {
    const bool is_type12 = record.type == RecordType::kReceiver12;
    io::ByteReader in(record.body);
    Receiver receiver;
    receiver.channels = in.at(is_type12 ? 0 : 153).byte();
    receiver.dual_frequency = in.byte() != 0;
    // The stored count covers both frequencies: 24 becomes 12 for each.
    if (receiver.dual_frequency) receiver.channels /= 2;

    const int navigation_version = in.at(is_type12 ? 2 : 156).le<std::int16_t>();
    const int signal_version = in.le<std::int16_t>();
    receiver.version = platform::format("%4d%4d", navigation_version, signal_version);
    if (is_type12) receiver.week = in.at(14).le<std::int16_t>();
    receiver.antenna_height = in.at(is_type12 ? 56 : 0).le<double>();
    return in.ok() ? std::optional{receiver} : std::nullopt;
}

// Framing accepts a type-5 record with an empty body, so the length is checked here.
std::optional<int> parse_info_week(const Record& record) {
    constexpr std::uint8_t kWeekSubtype = 1;
    io::ByteReader in(record.body);
    const int week = in.at(16).le<std::int16_t>();
    return in.ok() && record.subtype == kWeekSubtype ? std::optional{week} : std::nullopt;
}

std::optional<obs::NavRecord> parse_position(const Record& record) {
    constexpr double kDegreesPerSemicircle = 180;
    io::ByteReader in(record.body);
    obs::Geodetic place;
    // Angles are stored in semicircles: 0.25 gives 45 degrees.
    place.latitude_deg = in.le<double>() * kDegreesPerSemicircle;
    place.longitude_deg = in.le<double>() * kDegreesPerSemicircle;
    place.height_m = in.le<double>();

    obs::NavRecord position;
    position.xyz = obs::geodetic_to_xyz(place);
    // The stored error is a length; dividing by the speed of light gives seconds.
    position.recv_clock_error = io::to_float(in.le<double>() / kSpeedOfLight);
    position.ref_time = in.at(72).le<std::int32_t>() / 1000.0;
    // Type 11 has one more byte, the validity mark. For type 10 it is not read, since a shortest
    // record ends before it and the read would make in.ok() fail.
    const bool valid = record.type == RecordType::kPosition || in.byte() != 0;
    return in.ok() && valid && std::isfinite(obs::norm(position.xyz)) ? std::optional{position} : std::nullopt;
}

std::optional<obs::EventRecord> parse_event(const Record& record) {
    io::ByteReader in(record.body);
    obs::EventRecord event;
    event.event_type = static_cast<obs::EventType>(record.subtype);
    // The kinds differ in the order of number and time, so the reads must not be merged. Times are
    // stored in milliseconds.
    switch (event.event_type) {
        case obs::EVENT_EXTERN:
        case obs::EVENT_MANUAL:
        case obs::EVENT_RS323:
            event.event_num = in.le<std::uint16_t>();
            event.ref_time = in.le<double>() / 1000;
            break;
        case obs::EVENT_RECV_TIME_ADJ:
            event.ref_time = in.le<double>() / 1000;
            event.event_num = in.le<std::uint16_t>();
            break;
        case obs::EVENT_COMMENT:
            event.event_num = in.le<std::uint16_t>();
            event.comment = in.text(in.remaining());
            break;
        default: return std::nullopt;
    }
    return in.ok() && std::isfinite(event.ref_time) ? std::optional{event} : std::nullopt;
}

}  // namespace decoder::trimble
