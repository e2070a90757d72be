#include "decoder/plugin/decode_session.h"

#include <algorithm>
#include <array>
#include <new>

#include "decoder/formats/ashtech/ashtech_decoder.h"
#include "decoder/formats/magnavox/magnavox_decoder.h"
#include "decoder/formats/novatel/novatel_decoder.h"
#include "decoder/formats/rinex/rinex_decoder.h"
#include "decoder/formats/rogue/old_rogue_decoder.h"
#include "decoder/formats/rogue/rogue_decoder.h"
#include "decoder/formats/saab/raw_decoder.h"
#include "decoder/formats/saab/topo_decoder.h"
#include "decoder/formats/trimble/trimble_decoder.h"
#include "decoder/formats/varnel/text_decoder.h"
#include "decoder/formats/varnel/varnel_qtrn_decoder.h"
#include "decoder/formats/zeiss/zeiss_decoder.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/plugin/result_messages.h"
#include "decoder/plugin/type_detector.h"
#include "decoder/toolkit/paths.h"
#include "io/file_reader.h"
#include "io/text.h"
#include "platform/directory.h"
#include "platform/path.h"

namespace decoder {
namespace {

/// Programs, settings and our own outputs. Letter case counts, since other software names its raw files ".obs".
bool is_never_raw(std::string_view name) {
    constexpr std::array kEndings{".OBS", ".INI", ".EXE", ".COM", ".PPF", ".SYS", ".BAT", ".ALM"};
    return std::any_of(kEndings.begin(), kEndings.end(),
                       [&](const char* ending) { return io::contains(name, ending); });
}

/// The type that a file is decoded as under a filter; DT_NONE when the filter does not take it.
DEC_TYPE filtered_type(DEC_TYPE detected, DEC_TYPE filter) {
    switch (filter) {
        case DT_ANY: return detected;
        case DT_ROGUE: return detected == DT_ROGUE_CONAN || detected == DT_ROGUE_BINARY ? detected : DT_NONE;
        // No probe recognises these three, so asking for one of them is the only way to name it.
        case DT_ROGUE_OLD: return detected == DT_NONE ? filter : DT_NONE;
        case DT_NOVATEL_ASCII:
        case DT_NOVATEL_BINARY: return detected == DT_NONE || detected == DT_NOVATEL ? filter : DT_NONE;
        default: return detected == filter ? detected : DT_NONE;
    }
}

/// A RINEX file's output takes its name, and other software gives that name to raw and RINEX files too.
void protect_namesake(const DecodeJob& job, DecodeRun& run) {
    DecoderTools::PathParts namesake = DecoderTools::split_path(job.path);
    namesake.extension = "OBS";
    const std::string path = DecoderTools::make_path(namesake);
    if (TypeDetector::detect(path) != DT_NONE) run.add_input(path);
}

/// A Saab raw recording begins with the file of sequence number 0; the others are read with it. A later file named
/// like a data file of a survey is taken for one.
bool is_first_saab_raw_file(const DecodeJob& job) {
    const std::optional<SaabRawHeader> header = read_header_block(job.path);
    return header && header->sequence_number == 0;
}

/// A result's text with what its Failure said behind it: "File not found: e0005a94.076 is missing\n".
std::string with_detail(const char* text, const std::string& detail) {
    std::string full = text != nullptr ? text : "";
    if (detail.empty() || full.empty()) return full;
    const bool ends_line = full.ends_with('\n');
    if (ends_line) full.pop_back();
    return full + ": " + detail + (ends_line ? "\n" : "");
}

}  // namespace

std::vector<DecodeJob> DecodeSession::collect_jobs(std::string_view pattern, int option, DEC_TYPE filter) {
    std::vector<DecodeJob> jobs;
    for (const platform::DirectoryEntry& file : platform::list_files(pattern)) {
        DEC_TYPE type = filter;
        if (filter != DT_OBS_TO_RINEX) {
            type = is_never_raw(file.name) ? DT_NONE : filtered_type(TypeDetector::detect(file.path), filter);
        }
        if (type != DT_NONE) jobs.push_back({type, file.path, option, file.size});
    }
    std::reverse(jobs.begin(), jobs.end());
    return jobs;
}

bool DecodeSession::run_jobs(const std::vector<DecodeJob>& jobs) {
    for (const DecodeJob& job : jobs) run_.add_input(job.path);
    for (const DecodeJob& job : jobs) {
        const int result = run_job(job);
        if (result == DEC_USER_ABORT) {
            run_.say("- USER ABORT\n");
            return false;
        }
        if (result == DEC_OK) {
            run_.say("- successful\n");
        } else {
            run_.say("- NOT successful  %d\n", result);
        }
        if (result < 0) report_failure(job, result);
    }
    return true;
}

int DecodeSession::run_job(const DecodeJob& job) {
    run_.begin_job();
    const int result = decode_job(job);
    // The status says whether observations came out, so a job that failed after one of its files leaves none.
    if (result < 0) run_.withdraw_job_observations();
    return result;
}

int DecodeSession::decode_job(const DecodeJob& job) {
    detail_.clear();
    try {
        ephemeris_table.begin_file();
        if (is_converted_already(job)) return DEC_OK;
        const int result = dispatch(job);
        // Navigation and almanac files alone are no conversion of a recording.
        const bool makes_observations = job.type != DT_OBS_TO_RINEX;
        if (result >= 0 && makes_observations && run_.job_observations().empty()) return DEC_ERR_NO_OBSERVATIONS;
        return result;
    } catch (const Failure& failure) {
        detail_ = failure.detail();
        return failure.result();
    } catch (const std::bad_alloc&) {
        return DEC_ERR_BUFFER;
    } catch (const std::exception&) {
        return DEC_ERR_READ_OBS;
    }
}

bool DecodeSession::is_converted_already(const DecodeJob& job) {
    if (job.type != DT_SAAB_TOPO || is_first_saab_raw_file(job)) return false;
    return !saab_directories_.insert(platform::folder_of(job.path)).second;
}

int DecodeSession::dispatch(const DecodeJob& job) {
    switch (job.type) {
        case DT_MAGNAVOX_MX4200: return MagnavoxDecoder::decode_file(job, run_, MagnavoxDecoder::kMx4200Channels);
        case DT_MAGNAVOX_MX9000: return MagnavoxDecoder::decode_file(job, run_, MagnavoxDecoder::kMx9000Channels);
        case DT_VARNEL: return VarnelDecoder::decode_file(job, run_);
        case DT_TRIMBLE: return TrimbleDecoder(job, run_).decode_file();
        case DT_ASHTECH: return AshtechDecoder(job, run_).decode_file();
        case DT_ROGUE:
        case DT_ROGUE_CONAN:
        case DT_ROGUE_BINARY: return RogueDecoder(job, run_).decode_file();
        case DT_ROGUE_OLD: return OldRogueDecoder(job, run_).decode_file();
        case DT_RINEX_INPUT: protect_namesake(job, run_); return RinexDecoder::rinex_to_obs(job, run_);
        case DT_OBS_TO_RINEX: return RinexDecoder::obs_to_rinex(job, run_);
        case DT_NOVATEL:
        case DT_NOVATEL_ASCII:
        case DT_NOVATEL_BINARY: return NovatelDecoder::decode_file(job, run_);
        case DT_ZEISS: return ZeissDecoder(job, run_).decode_file();
        case DT_VARNEL_QTRN: return VarnelQtrnDecoder::decode_file(job, run_);
        case DT_SAAB_TOPO: return dispatch_saab(job);
        default:
            run_.say("DECODE(001): Decoding for file %s NOT supported!\n", job.path.c_str());
            return DEC_ERR_BAD_VERSION;
    }
}

int DecodeSession::dispatch_saab(const DecodeJob& job) {
    if (is_first_saab_raw_file(job)) return SaabRawDecoder(job, run_).decode_file();
    return SaabTopoDecoder(job, run_).decode_dir();
}

void DecodeSession::report_failure(const DecodeJob& job, int result) const {
    const ResultTexts texts = result_texts(result);
    const std::string log = with_detail(texts.log, detail_);
    if (const platform::File file = platform::open_file("error.tmp", platform::OpenMode::kAppend)) {
        std::fprintf(file.get(), "Problems decoding file %s : %s", job.path.c_str(), log.c_str());
    }
    auto* sink = run_.options.service<MessageSink>();
    if (sink != nullptr && texts.message != nullptr)
        sink->show_message(MessageSink::kFailure, with_detail(texts.message, detail_).c_str());
}

}  // namespace decoder
