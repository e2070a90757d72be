#include "decoder/formats/varnel/text_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>

#include "decoder/formats/varnel/text_records.h"
#include "decoder/formats/varnel/text_reduction.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/nav_writer.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/paths.h"
#include "io/narrow.h"
#include "platform/format.h"

namespace decoder {
namespace varnel {
namespace {

/// Several times the longest record.
constexpr std::size_t kRecordWindow = 8192;
constexpr std::size_t kRecordNameLength = 2;
constexpr std::size_t kSiteLength = 4;
constexpr double kReceiverCycle = 0.6;  // s

obs::OBSERVATION_HEADER header_for(const DecodeJob& job, const DecodeRun& run) {
    obs::OBSERVATION_HEADER header = DecoderTools::obs_header_init(job, run);
    header.receiver_type = "VARNEL Nr.103";
    header.receiver_version = "7xx  9xx";
    header.receiver_serial = "xxxx";
    header.num_channels = 10;
    header.set_observables({obs::OBS_CA}, {obs::OBS_CA}, {});
    const std::string name = DecoderTools::split_path(job.path).name;
    header.long_point_number = name.size() < kSiteLength ? "XXXXXXX" : name.substr(0, kSiteLength);
    return header;
}

/// Calls `read(name, scanner)` at each character of `marks`, with the scanner behind the two-character name. The
/// input goes on from where the scanner is left.
template <class Read>
void for_each_record(Input& input, std::string_view marks, Read read) {
    while (input.more()) {
        const std::string_view text = io::as_text(input.peek(kRecordWindow));
        if (const std::size_t start = text.find_first_of(marks); start != 0 || text.size() < kRecordNameLength) {
            input.read(std::clamp<std::size_t>(start, 1, text.size()));
        } else if (!platform::is_letter(text[1])) {
            input.read(1);
        } else {
            TextScanner scanner(text.substr(kRecordNameLength));
            read(text.substr(0, kRecordNameLength), scanner);
            input.read(text.size() - scanner.rest().size());
        }
    }
}

/// Epochs after a pause wait at most so long for new orbits, and at most so many; this bounds the memory.
constexpr double kLongestWait = 1800;  // s
constexpr std::size_t kMostWaiting = 4096;

std::string unfixed_text(std::int64_t epochs) {
    return epochs == 1 ? "its last epoch gives no position fix, and is left out"
                       : platform::format("its last %lld epochs give no position fix, and are left out",
                                          static_cast<long long>(epochs));
}

/// Stores the first ephemeris of each satellite, so that the epochs before it get their fix too.
void prescan_ephemerides(Input& input) {
    for_each_record(input, "%", [](std::string_view name, TextScanner& in) {
        if (name != "%E") return;
        const std::optional<BroadcastEphemeris> ephemeris = parse_hex_ephemeris(in);
        if (ephemeris && !ephemeris_table.has_own(ephemeris->prn)) ephemeris_table.store(*ephemeris);
    });
    input.seek(0);
}

/// The state of one file.
class Conversion {
public:
    Conversion(const DecodeJob& job, DecodeRun& run)
        : run_(run),
          path_(job.path),
          header_(header_for(job, run)),
          output_(run, job.path, header_, {.slope_needs_height = true}),
          navigation_(create_navigation(job.path)),
          almanac_file_(create_temporary(job.path, "TMP@@ALM", DEC_ERR_CREATE_ALMANAC)),
          epoch_(header_) {}

    void read_record(std::string_view name, TextScanner& in);

    /// DEC_ERR_NO_EPHEMERIS_DATA when no epoch had a fix.
    DecodeResult finish() {
        take_waiting(true);
        // Where no epoch has a neighbour within a day, as when the receiver logs once a day, none is stray.
        if (latest_stands_alone_ && has_epochs_ && has_neighbours_) take_back_latest();
        almanac_.write(almanac_file_.stream());
        const bool is_written = !output_.finish({.navigation = &navigation_, .almanac = &almanac_file_}).empty();
        if (!has_epochs_ && unfixed_at_end_ > 0) return DEC_ERR_NO_EPHEMERIS_DATA;
        // As where a recording is cut short in its last epoch.
        if (is_written && unfixed_at_end_ > 0) run_.warn(path_, unfixed_text(unfixed_at_end_));
        return DEC_OK;
    }

private:
    void take(const FileHeader& file_header);
    void take(const BroadcastEphemeris& ephemeris);
    void take(const MeasurementEpoch& measured);
    void reduce(const MeasurementEpoch& measured);
    bool waits_for_orbits(const MeasurementEpoch& measured) const;
    void take_waiting(bool all);
    void take_week(int week);
    void take_back_latest();

    DecodeRun& run_;
    std::string path_;
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    platform::PendingFile navigation_;
    platform::PendingFile almanac_file_;
    AlmanacTable almanac_;
    obs::ObsRecord epoch_;
    EpochReduction reduction_;
    bool has_epochs_ = false;
    std::int64_t unfixed_at_end_ = 0;  ///< epochs without a fix since the last one that had one
    /// The latest epoch lies more than a day after the one before it, or came first. Should the next lie as far from
    /// it, its time is damaged: what it gave the header is taken back.
    bool latest_stands_alone_ = false;
    bool latest_is_first_ = false;
    bool has_neighbours_ = false;  ///< an epoch lay within a day of the one before it
    obs::Xyz position_before_latest_{};
    /// A receiver that starts again after a pause logs epochs before it has heard new orbits: they wait for them, in
    /// their order, as those held from before the pause would put the satellites far off.
    std::deque<MeasurementEpoch> waiting_;
};

void Conversion::take_back_latest() {
    header_.position = position_before_latest_;
    latest_stands_alone_ = false;
}

void Conversion::read_record(std::string_view name, TextScanner& in) {
    const bool is_labelled = name.front() == '*';
    if (name == "%R") {
        if (const auto measured = parse_epoch(in)) take(*measured);
    } else if (name == "%F") {
        take(parse_file_header(in));
    } else if (name == "%V") {
        if (const auto height = parse_antenna_height(in)) header_.hen[0] = io::to_float(*height);
    } else if (name == "%X") {
        header_.position = parse_position(in).value_or(header_.position);
    } else if (name.back() == 'E') {
        if (const auto ephemeris = is_labelled ? parse_labelled_ephemeris(in) : parse_hex_ephemeris(in))
            take(*ephemeris);
    } else if (name.back() == 'A') {
        if (const auto entry = is_labelled ? parse_labelled_almanac(in) : parse_hex_almanac(in)) almanac_.store(*entry);
    }
}

/// Once an epoch is written, all times count from the start of its week.
void Conversion::take_week(int week) {
    if (!has_epochs_ && week <= obs::kMaxTrueWeek) header_.gps_week = static_cast<std::int16_t>(week);
}

void Conversion::take(const FileHeader& file_header) {
    if (file_header.week) take_week(*file_header.week);
    if (file_header.point_number) {
        header_.long_point_number = *file_header.point_number;
        epoch_.site = *file_header.point_number;
        run_.restart_progress(platform::format("VARNEL -> OBS  %s", file_header.point_number->c_str()));
    }
    if (file_header.receiver_serial) header_.receiver_serial = *file_header.receiver_serial;
    if (file_header.point_info) header_.point_info = *file_header.point_info;
    if (file_header.point_code) header_.point_code = *file_header.point_code;
}

void Conversion::take(const BroadcastEphemeris& ephemeris) {
    if (ephemeris_table.store(ephemeris)) DecoderTools::write_rinex_nav_record(navigation_.stream(), ephemeris);
    take_waiting(false);
}

void Conversion::take(const MeasurementEpoch& measured) {
    if (measured.time.week > obs::kMaxTrueWeek) return;
    if (waiting_.empty() && !waits_for_orbits(measured)) return reduce(measured);
    waiting_.push_back(measured);
    take_waiting(false);
}

/// Whether an orbit that the epoch would be reduced with was heard more than half a day from it.
bool Conversion::waits_for_orbits(const MeasurementEpoch& measured) const {
    return std::ranges::any_of(measured.measurements, [&](const Measurement& measurement) {
        return !measurement.is_unusable && ephemeris_table.find(measurement.satellite, measured.time) != nullptr &&
               !ephemeris_table.is_current(measurement.satellite, measured.time);
    });
}

/// Reduces the epochs that wait, up to the first that still waits for orbits; `all` of them at the end. The receiver
/// hears new orbits within minutes of starting again: one that waits longer is reduced as it stands.
void Conversion::take_waiting(bool all) {
    while (!waiting_.empty()) {
        const MeasurementEpoch& first = waiting_.front();
        const bool too_long =
            seconds_between(first.time, waiting_.back().time) > kLongestWait || waiting_.size() >= kMostWaiting;
        if (!all && !too_long && waits_for_orbits(first)) return;
        reduce(first);
        waiting_.pop_front();
    }
}

void Conversion::reduce(const MeasurementEpoch& measured) {
    take_week(measured.time.week);
    double time = seconds_between({header_.gps_week, 0}, measured.time);
    const bool stands_alone = !has_epochs_ || std::abs(time - epoch_.time) > obs::kSecondsPerDay;
    if (has_epochs_ && stands_alone && latest_stands_alone_) {
        take_back_latest();
        // A stray first epoch must not date the others: they count from this one's week.
        if (latest_is_first_ && measured.time.week != header_.gps_week) {
            output_.count_anew(measured.time.week - header_.gps_week);
            header_.gps_week = static_cast<std::int16_t>(measured.time.week);
            time = seconds_between({header_.gps_week, 0}, measured.time);
        }
    }
    if (const double step = time - epoch_.time; step > 0 && step < header_.interval) {
        header_.interval = io::to_float(std::round(step / kReceiverCycle) * kReceiverCycle);
    }
    const obs::Xyz position = header_.position;
    epoch_.time = time;
    if (!reduction_.reduce(measured.measurements, epoch_, header_)) {
        ++unfixed_at_end_;
        return;
    }
    unfixed_at_end_ = 0;
    latest_is_first_ = !has_epochs_;
    latest_stands_alone_ = stands_alone;
    has_neighbours_ |= has_epochs_ && !stands_alone;
    position_before_latest_ = position;
    has_epochs_ = true;
    output_.write(epoch_);
}

}  // namespace
}  // namespace varnel

DecodeResult VarnelDecoder::decode_file(const DecodeJob& job, DecodeRun& run) {
    run.say("VARNEL goes binary conversion with %s", job.path.c_str());
    varnel::Conversion conversion(job, run);
    Input input(run, job.path);
    varnel::prescan_ephemerides(input);

    input.begin_progress(platform::format("VARNEL -> OBS  %s ", job.path.c_str()));
    varnel::for_each_record(input, "%*",
                            [&](std::string_view name, varnel::TextScanner& in) { conversion.read_record(name, in); });
    const DecodeResult result = conversion.finish();
    run.finish_progress();
    return result;
}

}  // namespace decoder
