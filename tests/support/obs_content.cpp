/*
 * Reads an observation file back into memory, record by record, and builds sample headers and
 * epochs whose values follow from simple formulas. `read_obs` sorts the records into one list per
 * kind and notes their order as letters, then passes the result to `check_header`, which throws on
 * the first rule that is broken. The validator reports through the shared string `findings`, so
 * two reads must not run at the same time.
 */
#include "support/obs_content.h"

#include <set>
#include <stdexcept>

#include "obs/raw_file.h"
#include "platform/format.h"

namespace support {
namespace {

// Kept outside the functions because `note_finding` has no parameter through which it could be
// given a buffer. It is cleared before each validation, or the messages of an earlier file would
// show up in the next exception.
std::string findings;

int note_finding(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    findings += platform::vformat(format, values);
    va_end(values);
    return 0;
}

void check_header(const std::string& path, const ObsContent& content) {
    obs::OBSERVATION_HEADER header = content.header;
    // Only the copy is changed, so the caller still sees the unset position or week as the file
    // holds it.
    if (header.position == obs::Xyz{}) header.position = sample_header().position;
    if (header.gps_week < 0 || header.gps_week > obs::kMaxWeek) header.gps_week = 0;
    findings.clear();
    if (!header.validate(note_finding, ';')) throw std::runtime_error(path + ": " + findings);

    // Counts afresh from the epochs, with satellite n in element n - 1.
    decltype(header.tracks) tracks{};
    for (const obs::ObsRecord& epoch : content.epochs) {
        std::set<int> satellites;
        for (const obs::ObsSlot& slot : epoch.slots) {
            if (!satellites.insert(slot.satellite).second) {
                throw std::runtime_error(path + ": the epoch at " + std::to_string(epoch.time) + " holds satellite " +
                                         std::to_string(slot.satellite) + " twice");
            }
        }
        for (const int satellite : satellites) {
            // The count stops at 65535 instead of wrapping: a satellite in 70000 epochs is
            // expected to have 65535 in the header.
            if (tracks[satellite - 1] < UINT16_MAX) ++tracks[satellite - 1];
        }
    }
    if (tracks != header.tracks) throw std::runtime_error(path + ": tracks do not count the epochs");
}

}  // namespace

std::vector<double> ObsContent::times() const {
    std::vector<double> all;
    all.reserve(epochs.size());
    for (const obs::ObsRecord& epoch : epochs) all.push_back(epoch.time);
    return all;
}

ObsContent read_obs(const std::string& path) {
    obs::ObsRawFile raw;
    const platform::File file = raw.open(path.c_str(), true);
    if (!file) throw std::runtime_error("cannot open " + path);

    ObsContent content;
    content.header = raw.header;
    obs::ObsRecord epoch(raw.header);
    obs::NavRecord position;
    obs::EventRecord event;
    const std::int64_t size = platform::file_size(file.get());
    // Nothing here seeks. `raw.open` has to leave the file at the first record, and each
    // `read_record` at the start of the next, since the new offset is simply where the file then
    // stands.
    for (std::int64_t offset = obs::kHeaderSize; offset < size; offset = platform::tell(file.get())) {
        const obs::RecordKind kind = raw.read_record(file.get(), epoch, position, event);
        switch (kind) {
            case obs::RecordKind::kEpoch: content.epochs.push_back(epoch); break;
            case obs::RecordKind::kNavigation: content.positions.push_back(position); break;
            case obs::RecordKind::kEvent: content.events.push_back(event); break;
            case obs::RecordKind::kNone: throw std::runtime_error(path + ": rejected at " + std::to_string(offset));
        }
        // The kind's value is the index, so epoch, navigation and event must keep the values 1, 2
        // and 3 to give O, N and E.
        content.order += " ONE"[static_cast<int>(kind)];
    }
    check_header(path, content);
    return content;
}

obs::OBSERVATION_HEADER sample_header() {
    obs::OBSERVATION_HEADER header = obs::empty_header();
    header.long_point_number = "TEST";
    header.num_channels = 12;
    header.position = {4027894.0, 307045.6, 4919474.9};
    header.gps_week = 1000;
    header.set_observables({obs::OBS_CA, obs::OBS_P2}, {obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1});
    return header;
}

obs::ObsRecord sample_epoch(const obs::OBSERVATION_HEADER& header, double time, const std::vector<int>& satellites) {
    obs::ObsRecord epoch(header);
    epoch.time = time;
    epoch.site = "TEST";
    for (const int satellite : satellites) {
        obs::ObsSlot& slot = epoch.add(satellite);
        // Satellite 3 at time 10 has the range 20300010, so its codes are 20300010 and
        // 20300010.125 and its first carrier is 101500050.25.
        const double range = 2.0e7 + 1.0e5 * satellite + time;
        for (int i = 0; i < header.num_code; ++i) slot.code[i] = range + 0.125 * i;
        for (int i = 0; i < header.num_carrier; ++i) {
            slot.carrier[i] = range * (5 - i) + 0.25;
            slot.snr[i] = static_cast<std::uint8_t>(45 - 5 * i);
        }
        for (int i = 0; i < header.num_doppler; ++i) slot.doppler[i] = static_cast<float>(10 * satellite + i) + 0.5F;
    }
    return epoch;
}

}  // namespace support
