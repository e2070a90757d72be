#include "decoder/formats/magnavox/magnavox_decoder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

#include "decoder/formats/magnavox/ephemeris_weeks.h"
#include "decoder/formats/magnavox/range_offsets.h"
#include "decoder/formats/magnavox/records.h"
#include "decoder/formats/magnavox/text_epochs.h"
#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/single_point.h"
#include "decoder/gps/subframe.h"
#include "decoder/toolkit/ephemeris_pass.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/nav_writer.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/paths.h"
#include "decoder/toolkit/week_jumps.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace magnavox {
namespace {

constexpr std::size_t kMaxLine = 199;
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kHexStride = 3;

enum RecordNumber {
    kTextObservation = 1,
    kShortBlock = 2,
    kLongBlock = 3,
    kPosition = 8,
    kOtherPosition = 9,
    kEphemerisStart = 200,
    kSubframe1 = 201,
    kSubframe2 = 202,
    kSubframe3 = 203,
};

obs::OBSERVATION_HEADER header_for(const DecodeJob& job, const DecodeRun& run, int channels) {
    obs::OBSERVATION_HEADER header = DecoderTools::obs_header_init(job, run);
    header.set_observables({obs::OBS_CA}, {obs::OBS_CA}, {});
    header.receiver_type = channels == MagnavoxDecoder::kMx4200Channels ? "MX4200" : "MX9000";
    header.num_channels = static_cast<std::uint16_t>(channels);
    header.decode_pgm = {'M', 'X', 1, 0};
    header.long_point_number = DecoderTools::split_path(job.path).name.substr(0, 8);
    return header;
}

/// Subframe 1 numbers the week of sending, which is that of toe but within hours of the week's ends.
bool toe_is_midweek(double toe) {
    constexpr double kEdge = 6 * 3600.0;  // s
    return toe >= kEdge && toe <= obs::kSecondsPerWeek - kEdge;
}

/// The state of one file.
class Conversion {
public:
    Conversion(const DecodeJob& job, DecodeRun& run, const obs::OBSERVATION_HEADER& header, EphemerisPass ephemerides)
        : ephemerides_read_(ephemerides),
          header_(header),
          output_(run, job.path, header_, {.slope_needs_height = true}),
          navigation_(create_navigation(job.path)),
          epoch_(header_),
          no_week_(header_.gps_week) {
        epoch_.site = header_.long_point_number.view();
        output_.missing().week = std::string(platform::file_name(job.path)) + " holds no GPS ephemeris";
    }

    void read_line(std::string_view line);
    /// Takes only the ephemerides, before `read_line` takes the rest.
    void read_ahead(std::string_view line);

    void finish() {
        text_epochs_.flush();
        if (weeks_.finish()) take_back_fix();
        settle_week();
        // Before anything is told of the epochs, which the second pass tells again.
        const bool is_dated = header_.gps_week > 0 && header_.gps_week != obs::kUnsetWeek;
        if (ephemerides_read_ == EphemerisPass::kAsTheyCome && !is_dated) throw Failure(DEC_ERR_NO_WEEK);
        if (ephemerides_read_ == EphemerisPass::kAsTheyCome && !obs::is_valid_position(header_.position)) {
            throw Failure(DEC_ERR_NO_POSITION);
        }
        for (const BroadcastEphemeris& orbit : weeks_.agreeing()) {
            DecoderTools::write_rinex_nav_record(navigation_.stream(), orbit);
        }
        output_.finish({.navigation = &navigation_});
    }

private:
    /// An orbit heard, for WeekJumps.
    struct Heard {
        int prn;
        int week;  ///< of toe
        double toe;
        std::int64_t before_record;  ///< the number of the observation record or block that follows it
        bool tells_week;             ///< its week is that of toe
    };
    struct PartialEphemeris {
        int satellite = 0;
        std::array<std::optional<Subframe>, 3> subframes;
    };

    void read_ephemeris_line(int number, std::string_view data);
    void write_text_epoch(std::span<const TextObservation> records);
    void read_block(std::string_view text);
    /// `last_record`: the number of its last observation record or block.
    void write_epoch(std::int64_t receive_ms, std::int64_t last_record);
    void read_position(std::string_view text);
    void begin_ephemeris(std::string_view text);
    void read_subframe(int index, std::string_view text);
    void settle_week();
    void take_back_fix();
    void hear_orbits_before(std::int64_t last_record);

    EphemerisPass ephemerides_read_;
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    platform::PendingFile navigation_;
    obs::ObsRecord epoch_;
    TextEpochs text_epochs_{[this](std::span<const TextObservation> records) { write_text_epoch(records); }};
    std::array<int, kMaxChannels> satellite_of_channel_{};
    RangeOffsets offsets_;
    ApproxPosition fix_;
    /// The position that the header held before the latest epoch fixed it; nothing when that epoch fixed none.
    std::optional<obs::Xyz> before_fix_;
    bool has_position_record_ = false;
    PartialEphemeris ephemeris_;
    std::optional<double> last_time_;
    /// Of the latest observation, which a text epoch passes on only once the next has begun.
    std::optional<double> time_read_;
    EphemerisWeeks weeks_;      ///< written at the end, when the week is known that tells which of them stand apart
    std::vector<Heard> heard_;  ///< the orbits heard since the epoch before
    std::int64_t records_read_ = 0;  ///< observation records and blocks
    /// The time and number of each text record of the epochs that are not yet passed on.
    std::deque<std::pair<std::int64_t, std::int64_t>> text_records_;
    WeekJumps jumps_;
    std::int16_t no_week_;  ///< what the header holds while nothing tells the week
};

void Conversion::read_line(std::string_view line) {
    const std::string_view text = io::columns(line, kNumberWidth);
    const std::string_view data = io::columns(text, 1);
    switch (const int number = io::to_int(line.substr(0, kNumberWidth))) {
        case kTextObservation:
            if (const auto record = parse_text_observation(text)) {
                time_read_ = output_.run_on(static_cast<double>(record->code.receive_ms) / 1000);
                text_records_.emplace_back(record->code.receive_ms, ++records_read_);
                text_epochs_.add(*record);
            }
            break;
        case kShortBlock:
        case kLongBlock: read_block(data); break;
        case kPosition:
        case kOtherPosition: read_position(text); break;
        default:
            if (ephemerides_read_ == EphemerisPass::kAsTheyCome) read_ephemeris_line(number, data);
            break;
    }
}

void Conversion::read_ahead(std::string_view line) {
    read_ephemeris_line(io::to_int(line.substr(0, kNumberWidth)), io::columns(io::columns(line, kNumberWidth), 1));
}

void Conversion::read_ephemeris_line(int number, std::string_view data) {
    switch (number) {
        case kEphemerisStart: begin_ephemeris(data); break;
        case kSubframe1:
        case kSubframe2:
        case kSubframe3: read_subframe(number - kSubframe1, data); break;
        default: break;
    }
}

void Conversion::write_text_epoch(std::span<const TextObservation> records) {
    epoch_.slots.clear();
    for (const TextObservation& record : records) {
        obs::ObsSlot& slot = epoch_.add(record.satellite);
        slot.code[0] = offsets_.range(record.code);
        slot.carrier[0] = record.carrier;
        slot.snr[0] = record.snr;
    }
    // Its records are the first still waiting with its time: the records after them are of the next epoch, which is
    // passed on once the one after it begins.
    const std::int64_t ms = records.front().code.receive_ms;
    std::int64_t last_record = records_read_;
    const auto is_later = [ms](const auto& text_record) { return text_record.first != ms; };
    const auto first = std::find_if_not(text_records_.begin(), text_records_.end(), is_later);
    if (first != text_records_.end()) {
        const auto after = std::find_if(first, text_records_.end(), is_later);
        last_record = std::prev(after)->second;
        text_records_.erase(text_records_.begin(), after);
    }
    write_epoch(ms, last_record);
}

void Conversion::read_block(std::string_view text) {
    const std::optional<MeasurementBlock> block = parse_measurement_block(text, header_.num_channels);
    if (!block) return;
    // A log that changes from text records to blocks must not keep its last text epoch waiting.
    text_epochs_.flush();

    epoch_.slots.clear();
    for (std::size_t i = 0; i < block->channels.size(); ++i) {
        const Channel& channel = block->channels[i];
        const int satellite = channel.has_measurement ? channel.satellite : 0;
        const bool is_new = std::exchange(satellite_of_channel_[i], satellite) != satellite;
        if (!is_prn(satellite)) continue;
        const double carrier_range = offsets_.range(channel.carrier);
        obs::ObsSlot& slot = epoch_.add(satellite);
        slot.code[0] = carrier_range - channel.carrier_minus_code * kL1Wavelength;
        slot.carrier[0] = carrier_range / kL1Wavelength;
        slot.snr[0] = channel.snr;
        slot.flags[0] = is_new || channel.lost_lock ? obs::kLossOfLock : 0;
    }

    // A time of 0 says that the receiver has none yet, unless the recording has just reached the end of the week:
    // its last epoch was in the last day of it, as the last of an hourly recording is.
    constexpr double kLastDay = obs::kSecondsPerWeek - obs::kSecondsPerDay;
    const bool has_time = block->receive_ms != 0 || std::fmod(last_time_.value_or(0), obs::kSecondsPerWeek) >= kLastDay;
    ++records_read_;
    if (has_time && !epoch_.slots.empty()) write_epoch(block->receive_ms, records_read_);
}

void Conversion::write_epoch(std::int64_t receive_ms, std::int64_t last_record) {
    epoch_.time = static_cast<double>(receive_ms) / 1000;
    offsets_.reduce(epoch_);
    hear_orbits_before(last_record);
    if (const int weeks = jumps_.follow(output_, epoch_); weeks != 0) weeks_.move_on(weeks);
    time_read_ = last_time_ = epoch_.time;
    if (weeks_.take_epoch(epoch_.time)) take_back_fix();
    before_fix_.reset();
    settle_week();
    const obs::Xyz before = header_.position;
    if (!DecoderTools::position_plausible(header_.position) && fix_.from_epoch(epoch_, header_)) before_fix_ = before;
    output_.write(epoch_);
}

void Conversion::read_position(std::string_view text) {
    const std::optional<obs::Xyz> position = parse_position(text);
    if (!position) return;
    obs::NavRecord record;
    record.xyz = *position;
    output_.write(record);
    if (!std::exchange(has_position_record_, true)) header_.position = *position;
}

void Conversion::begin_ephemeris(std::string_view text) {
    io::TextReader in(text);
    const int satellite = in.integer();
    if (in.ok()) ephemeris_ = {satellite, {}};
}

void Conversion::read_subframe(int index, std::string_view text) {
    const std::optional<Subframe> subframe = subframe_from_hex(text, kHexStride);
    if (!subframe) return;
    ephemeris_.subframes[index] = subframe;
    const auto& [first, second, third] = ephemeris_.subframes;
    if (!first || !second || !third) return;

    const BroadcastEphemeris complete = decode_subframes(ephemeris_.satellite, *first, *second, *third);
    const int sent_week = sending_week(*first);
    ephemeris_ = {};
    if (!ephemeris_table.store(complete)) return;
    // Read ahead of the epochs, it comes before the first.
    weeks_.hear(complete, sent_week, time_read_);
    heard_.push_back({complete.prn, sent_week, complete.toe, records_read_ + 1, toe_is_midweek(complete.toe)});
    settle_week();
}

/// The orbits heard before the epoch whose records end with `last_record` tell whether a pause of whole weeks lies
/// before it: each tells the week that the count starts from by its toe, which lies within hours of the epoch.
void Conversion::hear_orbits_before(std::int64_t last_record) {
    const auto after = std::find_if(heard_.begin(), heard_.end(),
                                    [last_record](const Heard& heard) { return heard.before_record > last_record; });
    for (auto it = heard_.begin(); it != after; ++it) jumps_.hear(it->prn, {it->week, it->toe}, it->tells_week);
    heard_.erase(heard_.begin(), after);
}

void Conversion::settle_week() {
    header_.gps_week = weeks_.week() ? static_cast<std::int16_t>(*weeks_.week()) : no_week_;
}

/// A fix from an epoch whose time is damaged puts the satellites where they were days apart.
void Conversion::take_back_fix() {
    if (!before_fix_) return;
    header_.position = *before_fix_;
    before_fix_.reset();
    fix_ = {};
}

void convert(const DecodeJob& job, DecodeRun& run, const obs::OBSERVATION_HEADER& header, EphemerisPass ephemerides) {
    Conversion conversion(job, run, header, ephemerides);
    if (ephemerides == EphemerisPass::kReadAhead) {
        Input ahead(run, job.path);
        while (ahead.more()) conversion.read_ahead(ahead.read_line(kMaxLine).value_or(""));
    }
    Input input(run, job.path);
    const std::string model = header.receiver_type.str();
    input.begin_progress(platform::format("%s -> OBS  %s ", model.c_str(), header.long_point_number.str().c_str()));
    while (input.more()) conversion.read_line(input.read_line(kMaxLine).value_or(""));
    conversion.finish();
}

}  // namespace
}  // namespace magnavox

DecodeResult MagnavoxDecoder::decode_file(const DecodeJob& job, DecodeRun& run, int channels) {
    const obs::OBSERVATION_HEADER header = magnavox::header_for(job, run, channels);
    run.say("%s goes binary conversion with %s ", header.receiver_type.str().c_str(), job.path.c_str());
    // Epochs before the ephemerides, or a run of them that goes back and ends a file, have none to be dated or fixed
    // by in the first pass.
    with_ephemerides_ahead([&](EphemerisPass pass) { magnavox::convert(job, run, header, pass); });
    run.finish_progress();
    return DEC_OK;
}

}  // namespace decoder
