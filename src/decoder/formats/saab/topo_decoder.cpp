#include "decoder/formats/saab/topo_decoder.h"

#include <cstdio>
#include <cstdlib>

#include "decoder/formats/saab/header_preset.h"
#include "decoder/gps/receiver_blocks.h"
#include "decoder/toolkit/nav_writer.h"
#include "decoder/toolkit/saab_files.h"
#include "io/narrow.h"
#include "obs/calendar.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace {

constexpr std::size_t kSiteLength = 4;
/// An ephemeris that is more weeks than this away from the first is not of the survey.
constexpr int kMaxWeeksApart = 2;
/// The time of week whose date gives a week its year.
constexpr double kThursday = 350000;

void print_mark(char mark) {
    std::putchar(mark);
}

}  // namespace

SaabTopoDecoder::SaabTopoDecoder(const DecodeJob& job, DecodeRun& run)
    : run_(run),
      directory_(platform::folder_of(job.path)),
      base_path_(job.path.substr(0, job.path.rfind('.'))),
      header_(preset_header(run.options)),
      output_(run, job.path, header_),
      epochs_(header_, output_, base_path_.substr(0, kSiteLength)) {}

obs::OBSERVATION_HEADER SaabTopoDecoder::preset_header(const HostOptions& options) {
    obs::OBSERVATION_HEADER header = saab::receiver_header();
    header.num_channels = 9;
    header.set_observables({obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1, obs::OBS_P2}, {});
    header.orig_filename = "Saab Topo";
    header.antenna_type = options.antenna_type;
    header.gps_utc = 11;  // flagged as used only once a record confirms or replaces it
    header.set_mode(obs::kKinematic);
    return header;
}

int SaabTopoDecoder::decode_dir() {
    run_.begin_progress(base_path_);
    read_header_file();
    read_data_files();
    epochs_.flush();
    finish();
    run_.finish_progress();
    return kConverted;
}

void SaabTopoDecoder::read_header_file() {
    std::optional<io::FileReader> input = io::FileReader::open(directory_ + std::string(kSaabHeaderFile));
    if (!input) return;
    ProgressMeter meter(run_, input->size());
    read_records(*input, meter, nullptr);
}

void SaabTopoDecoder::read_data_files() {
    std::fputs("files to do  : \n", stdout);
    const std::vector<saab::DataFile> files = saab::list_data_files(directory_, header_.gps_week);
    std::int64_t total_size = 0;
    for (const saab::DataFile& file : files) total_size += file.size;

    std::int64_t bytes_done = 0;
    for (const saab::DataFile& file : files) {
        std::printf("\nworking with the file  : %s\n", file.path.c_str());
        std::optional<io::FileReader> input = io::FileReader::open(file.path);
        if (!input) return;
        ProgressMeter meter(run_, total_size);
        meter.start_reports(bytes_done, total_size);
        read_records(*input, meter, &file);
        bytes_done += file.size;
    }
}

void SaabTopoDecoder::read_records(io::FileReader& input, ProgressMeter& meter, const saab::DataFile* data_file) {
    while (!input.at_end()) {
        meter.advance(input.position());
        const io::Bytes bytes = input.peek(saab::kLongestRecord);
        std::optional<saab::RecordFrame> frame = saab::frame_at(bytes);
        if (frame && frame->type == saab::RecordType::kObservations && data_file == nullptr) frame.reset();
        if (frame) read_record(frame->type, bytes, data_file);
        input.read(frame ? frame->size : 1);
    }
}

void SaabTopoDecoder::read_record(saab::RecordType type, io::Bytes record, const saab::DataFile* data_file) {
    switch (type) {
        case saab::RecordType::kCount: saab::saab_read_count_record(record); return;
        case saab::RecordType::kPosition:
            header_.position = saab::saab_read_position(record).value_or(header_.position);
            return print_mark('*');
        case saab::RecordType::kGpsUtc:
            if (const auto seconds = saab::saab_read_utc(record)) {
                header_.gps_utc = *seconds;
                header_.ident |= obs::kGpsUtcUsed;
            }
            return print_mark('#');
        case saab::RecordType::kObservations:
            if (const auto observations = saab::saab_read_observations(record)) epochs_.add(*observations, *data_file);
            return print_mark('.');
        case saab::RecordType::kAlmanac:
            if (const auto entry = saab::saab_read_almanac(record)) almanac_.store(*entry);
            return print_mark('+');
        case saab::RecordType::kEphemeris:
            if (const auto ephemeris = saab::saab_read_ephemeris(record)) add_ephemeris(*ephemeris);
            return print_mark('-');
    }
}

void SaabTopoDecoder::add_ephemeris(BroadcastEphemeris ephemeris) {
    if (!navigation_) {
        navigation_ = create_navigation(directory_, "TMP@@BRD", "PELL2BIN");
        header_.gps_week = static_cast<std::int16_t>(ephemeris.week);
    }
    if (std::abs(ephemeris.week - header_.gps_week) > kMaxWeeksApart) return;
    navigation_extension_ = platform::format(".%02dN", obs::gps_time_to_date(kThursday, ephemeris.week).year % 100);
    if (is_toc_of_next_week(ephemeris.toc)) ++ephemeris.week;
    DecoderTools::write_rinex_nav_record(navigation_->stream(), ephemeris);
}

/// Near the end of a week the first ephemeris may be of the week before or after the first epoch.
void SaabTopoDecoder::settle_week() {
    const std::optional<int> by_name = epochs_.first_week();
    if (by_name && *by_name <= obs::kMaxWeek && (!navigation_ || std::abs(*by_name - header_.gps_week) <= 1)) {
        header_.gps_week = static_cast<std::int16_t>(*by_name);
    } else if (!navigation_) {
        header_.gps_week = static_cast<std::int16_t>(almanac_week().value_or(obs::kUnsetWeek));
    }
}

std::optional<int> SaabTopoDecoder::almanac_week() const {
    for (const AlmanacEntry& entry : almanac_.entries) {
        if (entry.week >= 0 && entry.week <= obs::kMaxWeek) return io::saturate<int>(entry.week);
    }
    return std::nullopt;
}

std::string SaabTopoDecoder::free_name(const obs::OBSERVATION_HEADER& header) const {
    const int week = navigation_ ? header.gps_week : almanac_week().value_or(header.gps_week);
    const int day = obs::day_of_year(obs::gps_time_to_date(header.start, week));
    for (char session = 'A'; session <= 'Z'; ++session) {
        std::string name = directory_ + platform::format("TRIM%03d%c", day, session);
        if (!platform::exists(name + ".obs")) return name;
    }
    throw Failure(DEC_ERR_CREATE_OBS);
}

void SaabTopoDecoder::finish() {
    platform::PendingFile almanac = create_temporary(directory_, "TMP@@ALM", DEC_ERR_CREATE_ALMANAC);
    almanac_.write(almanac.stream());
    settle_week();
    ClosedObservations observations = output_.close();
    if (!almanac.close() || (navigation_ && !navigation_->close())) throw Failure(DEC_ERR_WRITE_OBS);
    if ((header_.ident & obs::kGpsUtcUsed) != 0) run_.announce_gps_utc(header_.gps_utc);

    const std::string name = free_name(observations.header);
    publish(run_, observations.file, name + ".obs");
    publish(run_, almanac, name + ".ALM");
    if (navigation_) publish(run_, *navigation_, name + navigation_extension_);
}

}  // namespace decoder
