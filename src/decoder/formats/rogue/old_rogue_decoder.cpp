/*
 * Runs the conversion of one old text file: the header lines fill `header_`, then each complete
 * block goes by its type to the epoch assembler or straight to the navigation file. The assembler
 * calls `write` back with each finished epoch, so observations come out later than they were read.
 */
#include "decoder/formats/rogue/old_rogue_decoder.h"

#include "decoder/formats/rogue/old_reader.h"
#include "decoder/formats/rogue/output_defaults.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/toolkit/nav_writer.h"
#include "platform/path.h"

namespace decoder {
namespace {

/// The channels stamp their blocks of one epoch with times that differ by up to this.
constexpr double kEpochTolerance = 0.1;  // s

obs::OBSERVATION_HEADER initial_header(const DecodeJob& job, const DecodeRun& run) {
    obs::OBSERVATION_HEADER header = rogue::default_header(job, run);
    // In the order in which the block reader fills the three code and carrier values of a slot;
    // this replaces the P1 and P2 of the defaults.
    const auto signals = {obs::OBS_CA, obs::OBS_P1, obs::OBS_P2};
    header.set_observables(signals, signals, {});
    return header;
}

}  // namespace

OldRogueDecoder::OldRogueDecoder(const DecodeJob& job, DecodeRun& run)
    : job_(job),
      run_(run),
      input_(run, job.path),
      header_(initial_header(job, run)),
      navigation_(create_navigation(job.path, rogue::kNavigationTemporary)),
      output_(run, job.path, header_, rogue::kOutputRules),
      assembler_(header_, kEpochTolerance, [this](const obs::ObsRecord& epoch) { write(epoch); }) {}

int OldRogueDecoder::decode_file() {
    run_.say("ROGUE OLD goes binary conversion with %s", std::string(platform::file_name(job_.path)).c_str());
    input_.begin_progress("ROGUE (OLD) -> OBS  " + job_.path + ' ');
    rogue::read_old_header(input_, header_);
    while (const auto record = rogue::read_old_record(input_)) {
        std::visit([this](const auto& content) { take(content); }, *record);
    }
    // Nothing follows the last epoch to close it, so it has to be passed on before the output is
    // finished.
    assembler_.flush();
    output_.finish({.navigation = &navigation_});
    run_.finish_progress();
    return DEC_OK;
}

void OldRogueDecoder::take(const BroadcastEphemeris& ephemeris) {
    ephemeris_table.store(ephemeris);
    DecoderTools::write_rinex_nav_record(navigation_.stream(), ephemeris);
}

void OldRogueDecoder::write(const obs::ObsRecord& epoch) {
    header_.gps_week = static_cast<std::int16_t>(assembler_.week());
    // The interval is the spacing of the first two epochs.
    if (!first_time_) first_time_ = epoch.time;
    // An epoch that does not lie after the first leaves the interval open for the next: times 120,
    // 120 and 150 s give 30.
    if (header_.interval == obs::kUnsetInterval && epoch.time > *first_time_) {
        header_.interval = static_cast<float>(epoch.time - *first_time_);
    }
    output_.write(epoch);
}

}  // namespace decoder
