#include <algorithm>
#include <set>

#include "decoder/formats/rinex/epoch_line.h"
#include "decoder/formats/rinex/header_lines.h"
#include "decoder/formats/rinex/layout.h"
#include "decoder/formats/rinex/observation_types.h"
#include "decoder/formats/rinex/rinex_decoder.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/paths.h"
#include "io/text.h"

namespace decoder {
namespace rinex {
namespace {

/// Stands in when the file gives no position, so that its header is valid.
constexpr obs::Xyz kDefaultPosition{4000000.0, 800000.0, 4000000.0};
/// Spacings that miss the interval by less come from the steps of the receiver's clock.
constexpr double kClockJitter = 0.01;     // s
constexpr double kSmallestSpacing = 0.1;  // s
constexpr int kNoLineLimit = -1;

class Reader {
public:
    Reader(const DecodeJob& job, DecodeRun& run)
        : job_(job),
          run_(run),
          input_(run, job.path),
          header_(DecoderTools::obs_header_init(job, run)),
          output_(run, job.path, header_, {.temporary_name = "TMP@OBS", .keep_short_pieces = true}) {}

    void convert();

private:
    void preset_header();
    int read_header(int line_limit);
    bool take_header_line(std::string_view line);
    void take_stray_line(std::string_view line);
    void take_first_observation(std::string_view line);
    void set_time(const DayTime& time);

    void read_record(std::string_view line);
    bool read_satellite_list(std::string_view line, int count);
    bool read_epoch();
    std::optional<std::string_view> next_line_of_record();
    bool at_start_of_record();
    void write_epoch();

    void handle_event(const EpochLine& event);
    void write_new_point(int lines);
    void begin_new_file();
    template <class Use>
    void for_each_event_line(int count, Use use);

    const DecodeJob& job_;
    DecodeRun& run_;
    Input input_;
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    ObservationTypes types_;

    obs::ObsRecord epoch_;
    std::vector<int> satellites_;
    double epoch_time_ = 0;               ///< of the last line with a time, in seconds of the header's week
    std::optional<double> written_time_;  ///< of the last epoch of the present file
    float stated_interval_ = obs::kUnsetInterval;
    bool site_named_ = false;
    std::uint16_t event_count_ = 0;
};

void Reader::convert() {
    preset_header();
    if (read_header(kNoLineLimit) == 0) throw Failure(DEC_ERR_BAD_VERSION);
    if (header_.num_code + header_.num_carrier + header_.num_doppler == 0) throw Failure(DEC_ERR_HEADER_CORRUPT);
    epoch_ = obs::ObsRecord(header_);
    epoch_.site = "0000";

    input_.begin_progress("RINEX -> OBS  " + DecoderTools::split_path(job_.path).name + ' ');
    while (input_.more()) read_record(input_.read_line().value_or(""));
    output_.finish({}, NameMode::kInputName);
    run_.finish_progress();
}

void Reader::preset_header() {
    header_.ident = 0;  // RINEX heights are vertical, whatever the host says
    header_.position = kDefaultPosition;
    header_.decode_pgm = kReaderTag;
    DecoderTools::stamp_decode_time(header_);

    while (input_.more()) {
        const std::string_view line = input_.read_line().value_or("");
        if (io::column(line, kLabelColumn) == '#' && label_of(line) == Label::kObservationTypes) {
            types_.collect_obs_types(line);
        }
    }
    types_.set_observables(header_);
    input_.seek(0);
}

/// Gives the version that the file is read as; 0 rejects it.
int Reader::read_header(int line_limit) {
    int version = 0;
    bool many_satellites = false;
    std::set<Label> found;
    for (int lines = 0; lines != line_limit && input_.more(); ++lines) {
        const std::string_view line = next_line_of_record().value_or("");
        if (ends_header(line)) break;
        const Label label = label_of(line);
        if (label == Label::kCompactVersion) return 0;
        if (label == Label::kVersion) version = parse_version(line);
        if (label == Label::kFirstObservation) take_first_observation(line);
        if (take_header_line(line) || label == Label::kFirstObservation) found.insert(label);

        const char system = io::column(line, 40);
        many_satellites = many_satellites || (label == Label::kVersion && (system == 'M' || system == 'R')) ||
                          (label == Label::kSatelliteCount && io::to_int(line.substr(0, 19)) > 12) ||
                          (label == Label::kSatelliteTracks && platform::to_upper(line[3]) == 'R');
    }
    header_.num_channels = many_satellites ? 24 : 12;
    event_count_ = 0;

    // A header that lacks one of these is taken for an early one, which had no version line to go by.
    const std::set<Label> required{Label::kPosition, Label::kEccentricities, Label::kWavelengthFactors,
                                   Label::kObservationTypes, Label::kFirstObservation};
    return std::includes(found.begin(), found.end(), required.begin(), required.end()) ? version : 1;
}

/// For the lines of the header and for those that come between the epochs.
bool Reader::take_header_line(std::string_view line) {
    const Label label = label_of(line);
    if (label == Label::kObservationTypes) {
        types_.map_obs_columns(line);
        return true;
    }
    const bool taken = apply_header_line(line, header_);
    if (label == Label::kAntenna) name_unknown_antenna(header_, run_.options.antenna_type);
    if (label == Label::kInterval) stated_interval_ = header_.interval;
    if (label == Label::kMarkerName) run_.restart_progress("RINEX -> OBS  " + header_.long_point_number.str());
    return taken;
}

/// A header line where none is expected, as behind a blank line in the header or where two files were joined. It
/// counts until the first epoch, and a list of types at any time: without it values would take the wrong type.
void Reader::take_stray_line(std::string_view line) {
    if (!written_time_ || label_of(line) == Label::kObservationTypes) take_header_line(line);
}

/// Only the file's first header sets the week: another one would move the epochs that are already written.
void Reader::take_first_observation(std::string_view line) {
    io::TextReader in(line);
    const std::optional<DayTime> time = parse_time(in, header_.gps_week);
    if (!time || header_.gps_week != obs::kUnsetWeek) return;
    set_time(*time);
    header_.start = epoch_time_;
}

void Reader::set_time(const DayTime& time) {
    if (header_.gps_week == obs::kUnsetWeek) header_.gps_week = static_cast<std::int16_t>(time.week());
    epoch_time_ = time.seconds_of(header_.gps_week);
}

void Reader::read_record(std::string_view line) {
    if (const std::optional<EpochLine> head = parse_epoch_line(line, header_.gps_week)) {
        if (head->time) set_time(*head->time);
        if (!head->lists_satellites()) return handle_event(*head);
        if (read_satellite_list(line, head->count) && read_epoch() && head->flag != kCycleSlips) write_epoch();
    } else if (const std::optional<int> lines = parse_new_site_line(line)) {
        begin_new_file();
        read_header(*lines);
    } else {
        take_stray_line(line);
    }
}

bool Reader::read_satellite_list(std::string_view line, int count) {
    const auto wanted = static_cast<std::size_t>(count);
    satellites_.clear();
    parse_satellites(io::columns(line, kSatelliteColumn), wanted, satellites_);
    while (satellites_.size() < wanted) {
        const std::optional<std::string_view> more = next_line_of_record();
        if (!more || io::contains(*more, ".")) return false;
        // Older versions of this library did not indent the continuation line.
        const bool indented = io::trim_left(more->substr(0, kSatelliteColumn)).empty();
        parse_satellites(io::columns(*more, indented ? kSatelliteColumn : 0), wanted, satellites_);
    }
    return true;
}

/// False when lines are missing or have slipped in, so that values could belong to another satellite.
/// An epoch that the end of the file cuts short keeps what it has.
bool Reader::read_epoch() {
    DecoderTools::clear_obs_epoch(header_, epoch_);
    bool intact = true;
    for (const int satellite : satellites_) {
        if (input_.at_end()) break;
        obs::ObsSlot& slot = epoch_.add(satellite);
        for (std::size_t i = 0; i < types_.lines_per_satellite() && !input_.at_end(); ++i) {
            const std::optional<std::string_view> line = next_line_of_record();
            if (!line) return false;
            if (satellite != 0) intact = types_.read_values(*line, i, slot) && intact;
        }
        types_.complete(slot);
    }
    return intact || at_start_of_record();
}

/// Nothing, and the line is left unread, when it begins the next record.
std::optional<std::string_view> Reader::next_line_of_record() {
    const std::int64_t start = input_.position();
    const std::optional<std::string_view> line = input_.read_line();
    if (!line || !parse_epoch_line(*line, header_.gps_week) || label_of(*line) != Label::kUnknown) return line;
    input_.seek(start);
    return std::nullopt;
}

bool Reader::at_start_of_record() {
    return !next_line_of_record().has_value();
}

void Reader::write_epoch() {
    const double spacing = epoch_time_ - written_time_.value_or(epoch_time_);
    if (spacing > kSmallestSpacing && spacing < header_.interval - kClockJitter)
        header_.interval = static_cast<float>(spacing);
    written_time_ = epoch_.time = epoch_time_;
    types_.note_l2_squaring(header_);
    output_.write(epoch_);
}

template <class Use>
void Reader::for_each_event_line(int count, Use use) {
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string_view> line = next_line_of_record();
        if (!line) return;
        use(*line);
    }
}

void Reader::handle_event(const EpochLine& event) {
    const bool new_site = event.flag == kNewOccupation || event.flag == kNewOccupationAlternative;
    if (new_site && !site_named_) return write_new_point(event.count);

    if (new_site) {
        begin_new_file();
        header_.l2_squared = 0;
    } else if (event.flag == kAntennaMoves) {
        epoch_.site = "????";
        site_named_ = false;
    } else if (event.flag == kExternalEvent) {
        obs::EventRecord mark;
        mark.event_type = obs::EVENT_EXTERN;
        mark.event_num = ++event_count_;
        mark.ref_time = epoch_time_;
        output_.write(mark);
    }
    for_each_event_line(event.count, [&](std::string_view line) {
        if (new_site || event.flag == kHeaderFollows || label_of(line) == Label::kObservationTypes) {
            take_header_line(line);
        }
    });
}

void Reader::write_new_point(int lines) {
    obs::EventRecord point;
    point.event_type = obs::EVENT_NEW_POINT;
    point.ref_time = epoch_time_;
    std::string name;
    std::string number;
    for_each_event_line(lines, [&](std::string_view line) {
        const std::string_view first_word = io::TextReader(line.substr(0, kLabelColumn)).word();
        const Label label = label_of(line);
        if (label == Label::kMarkerName) name = first_word;
        if (label == Label::kMarkerNumber) number = first_word;
        if (label == Label::kEccentricities) point.hen = parse_eccentricities(line).value_or(point.hen);
        if (label == Label::kObservationTypes) types_.map_obs_columns(line);
        if (const auto xyz = label == Label::kPosition ? parse_position(line) : std::nullopt) {
            obs::NavRecord position;
            position.ref_time = epoch_time_;
            position.xyz = *xyz;
            output_.write(position);
        }
    });
    point.point_number = (number.empty() ? name : number).substr(0, 8);
    point.point_code = name.empty() ? number : name;
    output_.write(point);

    // A point uses up two numbers, though its record stores none.
    event_count_ = static_cast<std::uint16_t>(event_count_ + 2);
    header_.ident = obs::kStopAndGo;
    epoch_.site = point.point_number.view();
    site_named_ = true;
}

void Reader::begin_new_file() {
    output_.split(epoch_time_);
    header_.ident = 0;
    header_.interval = stated_interval_;
    written_time_.reset();
}

}  // namespace
}  // namespace rinex

int RinexDecoder::rinex_to_obs(const DecodeJob& job, DecodeRun& run) {
    run.say("RINEX goes binary conversion with [%s]\n -->  -->  --> ", job.path.c_str());
    rinex::Reader(job, run).convert();
    return DEC_OK;
}

}  // namespace decoder
