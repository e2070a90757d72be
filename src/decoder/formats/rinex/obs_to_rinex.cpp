#include "decoder/formats/rinex/epoch_writer.h"
#include "decoder/formats/rinex/header_lines.h"
#include "decoder/formats/rinex/header_writer.h"
#include "decoder/formats/rinex/rinex_decoder.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/output_name.h"
#include "decoder/toolkit/paths.h"
#include "io/text.h"
#include "obs/calendar.h"
#include "obs/epoch_sequencer.h"
#include "obs/raw_file.h"
#include "platform/directory.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace {

using DecoderTools::PathParts;

bool is_observation_extension(std::string_view extension) {
    return extension.size() == 3 && io::contains("901", extension.substr(0, 1)) &&
           platform::to_upper(extension[2]) == 'O';
}

/// The extension of the first epoch's year, unless the only RINEX file of this name has another.
PathParts name_to_replace(const std::string& input_path, const obs::OBSERVATION_HEADER& header) {
    PathParts own = DecoderTools::split_path(input_path);
    own.extension = platform::format("%02dO", obs::gps_time_to_date(header.start, header.gps_week).year % 100);
    if (platform::exists(DecoderTools::make_path(own))) return own;

    for (const platform::DirectoryEntry& entry :
         platform::list_files(platform::folder_of(input_path) + own.name + ".*")) {
        PathParts existing = DecoderTools::split_path(entry.path);
        if (platform::equal_ignoring_case(existing.name, own.name) && is_observation_extension(existing.extension)) {
            existing.extension.back() = 'O';
            return existing;
        }
    }
    return own;
}

/// When two inputs of one run lead to the same name, the later one is numbered.
std::string output_path(const DecodeJob& job, const DecodeRun& run, const obs::OBSERVATION_HEADER& header) {
    PathParts parts = name_to_replace(job.path, header);
    const std::string name = parts.name;
    for (int number = 2; run.is_protected(DecoderTools::make_path(parts)); ++number) {
        parts.name = name + '_' + std::to_string(number);
    }
    return DecoderTools::make_path(parts);
}

/// What the file lacks to become RINEX, and what to do about it, in words; empty when it lacks neither. The reader
/// takes week 0, which would date the epochs in 1980: it is what a decoder is left with when nothing dated the
/// recording.
std::string what_it_lacks(const std::string& path) {
    obs::ObsRawFile raw;
    if (!raw.open(path.c_str(), /*skip_validation=*/true) || raw.header.id_code.raw() != obs::kIdCode) return {};
    const bool has_week = raw.header.gps_week != 0 && raw.header.gps_week != obs::kUnsetWeek;
    const bool has_position = obs::is_valid_position(raw.header.position);
    if (!has_week && !has_position) return "it holds no GPS week and no position; enter both in its header in Tolvern";
    if (!has_week) return "it holds no GPS week; enter the week of its first epoch in its header in Tolvern";
    if (!has_position) return "it holds no position; enter the point's approximate position in its header in Tolvern";
    return {};
}

void copy_epochs(obs::ObsRawFile& raw, std::FILE* input, DecodeRun& run, obs::RecordSink& sink) {
    const std::int64_t size = platform::file_size(input);
    ProgressMeter meter(run, size);
    meter.start_reports(0, size);

    obs::EpochSequencer sequencer(sink);
    obs::ObsRecord epoch(raw.header);
    obs::NavRecord position;
    obs::EventRecord event;
    platform::seek(input, obs::kHeaderSize);
    for (std::int64_t offset = obs::kHeaderSize; offset < size; offset = platform::tell(input)) {
        meter.advance(offset);
        // The sequencer judges the order instead: to the reader one damaged time would hide all epochs up to it.
        raw.reset_last_time();
        const obs::RecordKind kind = raw.read_record(input, epoch, position, event);
        if (kind == obs::RecordKind::kEpoch) sequencer.write(epoch);
        if (kind == obs::RecordKind::kNone && !raw.find_next_record(input, offset)) break;
    }
    if (std::ferror(input) != 0) throw Failure(DEC_ERR_READ_OBS);
    sequencer.flush();
}

}  // namespace

int RinexDecoder::obs_to_rinex(const DecodeJob& job, DecodeRun& run) {
    run.say("Conversion of Tessarine OBS file to RINEX [%s] \n -->  -->  --> ", job.path.c_str());
    if (std::string lack = what_it_lacks(job.path); !lack.empty()) throw Failure(DEC_ERR_OPEN_OBS, std::move(lack));
    obs::ObsRawFile raw;
    const platform::File input = raw.open(job.path.c_str());
    if (!input) throw Failure(DEC_ERR_OPEN_OBS);
    rinex::name_unknown_antenna(raw.header, run.options.antenna_type);

    std::string path = output_path(job, run, raw.header);
    platform::PendingFile output = create_temporary(job.path, "TMP@RNX", DEC_ERR_OPEN_RINEX);
    if (!rinex::write_rinex_obs_header(output.stream(), raw.header)) throw rinex::write_failure(path);
    run.begin_progress("OBS -> RINEX  " + raw.header.point_number.str() + ' ');
    rinex::EpochWriter writer(output.stream(), raw.header, path);
    copy_epochs(raw, input.get(), run, writer);

    // A header alone is no conversion: the temporary file goes, and nothing is replaced.
    if (writer.wrote_an_epoch()) {
        // The file spans its own epochs, whatever span the ".obs" header was given. Its times take lines of fixed
        // width, so the header written again takes the place of the first.
        obs::OBSERVATION_HEADER spanned = raw.header;
        spanned.start = *writer.first_time();
        spanned.end = writer.last_time();
        if (spanned.start != raw.header.start || spanned.end != raw.header.end) {
            path = output_path(job, run, spanned);
            if (!platform::seek(output.stream(), 0) || !rinex::write_rinex_obs_header(output.stream(), spanned))
                throw rinex::write_failure(path);
        }
        const std::string published = output.publish(path);
        if (published.empty()) throw rinex::write_failure(path);
        run.add_produced(published);
    }
    run.finish_progress();
    return DEC_OK;
}

}  // namespace decoder
