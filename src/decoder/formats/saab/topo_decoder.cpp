/*
 * Converts a survey folder in one run: the header file is read first, then the data files chosen
 * by its week, and the outputs are completed and named at the end. Records pass from the frame
 * scanner to `read_record`, which sends observations to `epochs_` and collects ephemerides and
 * almanac entries here. `header_` is shared with `epochs_`, which changes it as satellites come
 * in. The GPS week is settled only after the last record, from the ephemerides, the almanac and
 * the file names, so naming and dating wait for `finish`.
 */
#include "decoder/formats/saab/topo_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "decoder/formats/saab/header_preset.h"
#include "decoder/gps/receiver_blocks.h"
#include "decoder/toolkit/nav_writer.h"
#include "decoder/toolkit/saab_files.h"
#include "io/narrow.h"
#include "obs/calendar.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace {

constexpr std::size_t kSiteLength = 4;
/// An ephemeris that is more weeks than this away from the survey's is not of it.
constexpr int kMaxWeeksApart = 2;

void print_mark(char mark) {
    std::putchar(mark);
}

/// Calls `take` with the type of each record and the bytes from its start on.
template <class Take>
void read_records(io::FileReader& input, ProgressMeter meter, bool with_observations, Take take) {
    // Where no frame starts, the scan moves on by one byte, so it finds the next record after
    // damaged or unknown data. `take` gets the whole window that was peeked, which may reach
    // beyond the record, while the input advances by the size of the frame.
    while (!input.at_end()) {
        meter.advance(input.position());
        const io::Bytes bytes = input.peek(saab::kLongestRecord);
        std::optional<saab::RecordFrame> frame = saab::frame_at(bytes);
        // An unwanted observation frame is treated like no frame at all: its bytes are searched
        // one by one, and a record of another type that starts among them is still found.
        if (frame && frame->type == saab::RecordType::kObservations && !with_observations) frame.reset();
        if (frame) take(frame->type, bytes);
        input.read(frame ? frame->size : 1);
    }
}

/// In the order in which they first appear.
std::vector<saab::WeekCount> count_weeks(DecodeRun& run, io::FileReader& input) {
    std::vector<saab::WeekCount> weeks;
    read_records(input, {run, input.size()}, false, [&weeks](saab::RecordType type, io::Bytes record) {
        const auto ephemeris = type == saab::RecordType::kEphemeris ? saab::saab_read_ephemeris(record) : std::nullopt;
        if (!ephemeris) return;
        const auto known = std::find_if(weeks.begin(), weeks.end(),
                                        [&](const saab::WeekCount& count) { return count.week == ephemeris->week; });
        // Both branches give a reference to an element of `weeks`, so the count goes up in place.
        // Ephemerides of weeks 1000, 1001 and 1000 leave {1000: 2} and {1001: 1}.
        ++(known != weeks.end() ? *known : weeks.emplace_back(saab::WeekCount{ephemeris->week})).ephemerides;
    });
    return weeks;
}

}  // namespace

SaabTopoDecoder::SaabTopoDecoder(const DecodeJob& job, DecodeRun& run)
    : run_(run),
      job_path_(job.path),
      directory_(platform::folder_of(job.path)),
      base_path_(job.path.substr(0, job.path.rfind('.'))),
      header_(preset_header(run.options)),
      // The week is settled when all files are read, so no file can be finished before then.
      output_(run, job.path, header_, {.keeps_pieces = true}),
      epochs_(header_, output_, base_path_.substr(0, kSiteLength)) {}

obs::OBSERVATION_HEADER SaabTopoDecoder::preset_header(const HostOptions& options) {
    obs::OBSERVATION_HEADER header = saab::receiver_header();
    header.num_channels = 9;
    // P code on both bands is only the starting assumption. `EpochBuilder::note_signals` replaces
    // it for a band as soon as one satellite is found without it.
    header.set_observables({obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1, obs::OBS_P2}, {});
    header.orig_filename = "Saab Topo";
    header.antenna_type = options.antenna_type;
    header.gps_utc = 11;  // flagged as used only once a record confirms or replaces it
    header.set_mode(obs::kKinematic);
    return header;
}

int SaabTopoDecoder::decode_dir() {
    run_.begin_progress(base_path_);
    const std::vector<saab::DataFile> files = saab::list_data_files(directory_);
    // The header file goes first because its week decides which data files are taken, and because
    // its ephemerides must be at hand when the first epoch begins.
    const std::optional<int> week = read_header_file(files);
    const saab::DataFileSelection selection = saab::select_data_files(files, week);
    tell_left_out(selection);
    const bool is_complete = read_data_files(selection.taken);
    // An epoch is written when the next one begins, so the last one is still held and would be
    // missing from the file if `finish` closed the output first.
    epochs_.flush();
    finish();
    run_.finish_progress();
    // `finish` has run by now, so the almanac, and the ephemerides if there are any, are published
    // even when no epoch was found.
    if (!epochs_.first_week()) return is_complete ? DEC_ERR_READ_OBS : DEC_ERR_FILE_NOT_FOUND;
    return kConverted;
}

std::optional<int> SaabTopoDecoder::read_header_file(const std::vector<saab::DataFile>& files) {
    std::optional<io::FileReader> input = io::FileReader::open(directory_ + std::string(kSaabHeaderFile));
    // A folder without a readable header file is still converted: the data files are then selected
    // without a week, and `write_ephemerides` puts the week to the vote.
    if (!input) return std::nullopt;
    const std::optional<int> week = saab::survey_week(count_weeks(run_, *input), files);
    ephemeris_week_ = week;
    // The count has read the file to its end. The second pass takes the records themselves, with a
    // null data file to mark where they come from.
    input->seek(0);
    read_records(*input, {run_, input->size()}, false,
                 [this](saab::RecordType type, io::Bytes record) { read_record(type, record, nullptr); });
    return week;
}

void SaabTopoDecoder::tell_left_out(const saab::DataFileSelection& selection) {
    for (const saab::DataFile& file : selection.left_out) {
        run_.warn(file.path,
                  platform::format("%s is of week %d, and a folder is read for two consecutive weeks, %d and "
                                   "%d: it is left out",
                                   std::string(platform::file_name(file.path)).c_str(), file.week, selection.first_week,
                                   selection.first_week + 1));
    }
}

bool SaabTopoDecoder::read_data_files(const std::vector<saab::DataFile>& files) {
    std::fputs("files to do  : \n", stdout);
    std::int64_t total_size = 0;
    for (const saab::DataFile& file : files) total_size += file.size;

    bool is_complete = true;
    std::int64_t bytes_done = 0;
    for (const saab::DataFile& file : files) {
        std::printf("\nworking with the file  : %s\n", file.path.c_str());
        if (std::optional<io::FileReader> input = io::FileReader::open(file.path)) {
            ProgressMeter meter(run_, total_size);
            meter.start_reports(bytes_done, total_size);
            read_records(*input, meter, true,
                         [&](saab::RecordType type, io::Bytes record) { read_record(type, record, &file); });
        } else {
            // The others still make the survey's observation file.
            run_.warn(file.path, std::string(platform::file_name(file.path)) + " cannot be opened, and is left out");
            is_complete = false;
        }
        // A file that could not be opened counts as done too, since `total_size` includes it. With
        // files of 300 and 700 bytes, the second starts its reports at 300 of 1000 whether or not
        // the first was read.
        bytes_done += file.size;
    }
    return is_complete;
}

void SaabTopoDecoder::read_record(saab::RecordType type, io::Bytes record, const saab::DataFile* data_file) {
    switch (type) {
        case saab::RecordType::kCount: saab::saab_read_count_record(record); return;
        case saab::RecordType::kPosition:
            // An unreadable record keeps the position known so far; among readable ones the last
            // wins.
            header_.position = saab::saab_read_position(record).value_or(header_.position);
            return print_mark('*');
        case saab::RecordType::kGpsUtc:
            if (const auto seconds = saab::saab_read_utc(record)) {
                header_.gps_utc = *seconds;
                // The flag is set only with a value that was read. `finish` announces the offset
                // only if it is set, so the preset is never announced as received.
                header_.ident |= obs::kGpsUtcUsed;
            }
            return print_mark('#');
        case saab::RecordType::kObservations:
            // `data_file` is not null here: the header file is scanned without observations, so
            // this case is reached only from `read_data_files`.
            if (const auto observations = saab::saab_read_observations(record)) epochs_.add(*observations, *data_file);
            return print_mark('.');
        case saab::RecordType::kAlmanac:
            if (const auto entry = saab::saab_read_almanac(record)) almanac_.store(*entry);
            return print_mark('+');
        case saab::RecordType::kEphemeris:
            if (const auto ephemeris = saab::saab_read_ephemeris(record)) {
                add_ephemeris(*ephemeris);
                // An ephemeris of a data file was heard during the survey, and tells the week of
                // the epochs around it. One of the header file may be older, so it is held until
                // the first epoch shows whether it belongs to the survey.
                if (data_file != nullptr) {
                    epochs_.hear(*ephemeris);
                } else {
                    epochs_.date_by(*ephemeris);
                }
            }
            return print_mark('-');
    }
}

void SaabTopoDecoder::add_ephemeris(const BroadcastEphemeris& ephemeris) {
    ephemerides_.push_back(ephemeris);
    weeks_.add(ephemeris.week);
}

void SaabTopoDecoder::write_ephemerides() {
    // The vote counts only if the header file gave no week. The value is used only inside the
    // loop, which needs at least one ephemeris, and `add_ephemeris` has put the week of each to
    // the vote.
    if (!ephemeris_week_) ephemeris_week_ = weeks_.agreed();
    for (BroadcastEphemeris ephemeris : ephemerides_) {
        // For a survey of week 1000, weeks 998 to 1002 are kept and 1003 is dropped. The week is
        // compared as received, before the correction below.
        if (std::abs(ephemeris.week - *ephemeris_week_) > kMaxWeeksApart) continue;
        // The file is created with the first ephemeris that is kept. An empty `navigation_`
        // therefore means that none was, which `first_day` and `finish` rely on.
        if (!navigation_) navigation_ = create_navigation(directory_, "TMP@@BRD", "PELL2BIN");
        if (is_toc_of_next_week(ephemeris.toc)) ++ephemeris.week;
        DecoderTools::write_rinex_nav_record(navigation_->stream(), ephemeris);
    }
}

/// The name of the first data file goes first: an ephemeris may be damaged, or of the week before or after.
void SaabTopoDecoder::settle_week() {
    // `write_ephemerides` must have run before, since it may still set `ephemeris_week_`. The
    // almanac's week counts only without one.
    int week = ephemeris_week_.value_or(almanac_week().value_or(obs::kUnsetWeek));
    if (const std::optional<int> by_name = epochs_.first_week(); by_name && *by_name <= obs::kMaxWeek) {
        // The name's week wins if there is no ephemeris week, if it is plausible in itself, or if
        // it is at most one week off. Against an ephemeris week of 1000, an implausible 999 is
        // still taken, but an implausible 1003 is not.
        if (!ephemeris_week_ || saab::is_plausible_week(*by_name) || std::abs(*by_name - week) <= 1) week = *by_name;
    }
    header_.gps_week = static_cast<std::int16_t>(week);
}

std::optional<int> SaabTopoDecoder::almanac_week() const {
    // The first entry with a week that can be dated decides; entries outside 0 to kMaxWeek are
    // passed over.
    for (const AlmanacEntry& entry : almanac_.entries) {
        if (entry.week >= 0 && entry.week <= obs::kMaxWeek) return io::saturate<int>(entry.week);
    }
    return std::nullopt;
}

// The day number in the names and the year in the navigation file's extension both come from here,
// so the two belong to the same date.
obs::DateTime SaabTopoDecoder::first_day(const obs::OBSERVATION_HEADER& header) const {
    const int week = navigation_ ? header.gps_week : almanac_week().value_or(header.gps_week);
    return obs::gps_time_to_date(header.start, week);
}

std::string SaabTopoDecoder::free_name(const obs::OBSERVATION_HEADER& header) const {
    const int day = obs::day_of_year(first_day(header));
    // On day 45, if TRIM045A.obs exists, the result ends in TRIM045B. Only the .obs file is looked
    // for, and after 26 taken letters the conversion fails.
    for (char session = 'A'; session <= 'Z'; ++session) {
        std::string name = directory_ + platform::format("TRIM%03d%c", day, session);
        if (!platform::exists(name + ".obs")) return name;
    }
    throw Failure(DEC_ERR_CREATE_OBS);
}

void SaabTopoDecoder::date_piece(ClosedObservations& piece) const {
    piece.header.gps_week = static_cast<std::int16_t>(header_.gps_week + piece.weeks_on);
    require_readable(piece.header, output_.missing());
    // Opening for update keeps the epochs that follow the header, which is written over in place.
    // Closing is checked as well, because buffered data may fail to reach the disk only then.
    platform::File file = platform::open_file(piece.file.path(), platform::OpenMode::kUpdate);
    const bool written = file && piece.header.write(file.get());
    if (!written || !platform::close_file(std::move(file))) throw Failure(DEC_ERR_WRITE_OBS);
}

void SaabTopoDecoder::finish() {
    write_ephemerides();
    platform::PendingFile almanac = create_temporary(directory_, "TMP@@ALM", DEC_ERR_CREATE_ALMANAC);
    almanac_.write(almanac.stream());
    // The week has to be in `header_` before `close` completes the last observation file with it.
    settle_week();
    ClosedObservations observations = output_.close();
    if (!almanac.close() || (navigation_ && !navigation_->close())) throw Failure(DEC_ERR_WRITE_OBS);
    if ((header_.ident & obs::kGpsUtcUsed) != 0) run_.announce_gps_utc(header_.gps_utc);

    // Where the epochs went back in time, files were begun before the week was known.
    std::vector<ClosedObservations> pieces = output_.take_pieces();
    // All pieces are dated and checked before the first is published, so a week that cannot be
    // settled stops the run while no output has its final name.
    for (ClosedObservations& piece : pieces) date_piece(piece);
    if (observations.epochs > 0) require_readable(observations.header, output_.missing());
    for (ClosedObservations& piece : pieces) {
        // Each piece is published before the next name is sought. Its .obs file then takes up the
        // letter, and the next piece of the same day gets the following one.
        tell_if_undated(run_, job_path_, piece, publish(run_, piece.file, free_name(piece.header) + ".obs"));
    }
    const std::string name = free_name(observations.header);
    if (observations.epochs > 0) {
        tell_if_undated(run_, job_path_, observations, publish(run_, observations.file, name + ".obs"));
    }
    publish(run_, almanac, name + ".ALM");
    // The companion takes the year of the day in its name, which the ephemerides' week may not lie in.
    if (navigation_) {
        // The extension holds the last two digits of the year: 1999 gives .99N and 2004 gives
        // .04N.
        publish(run_, *navigation_, name + platform::format(".%02dN", first_day(observations.header).year % 100));
    }
}

}  // namespace decoder
