/*
 * Reads records until the file ends and hands each to the `take` for its type, which feeds the
 * assembler, the sequencer, the navigation file or the almanac table. `header_` runs ahead of the
 * session writer: a new site read while an epoch is still open must not reach the writer before
 * that epoch has. `describe` brings the two level again, and `changed_after_open_epoch_` puts that
 * off until `pass_on` has had the epoch.
 */
#include "decoder/formats/rogue/rogue_decoder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "decoder/formats/rogue/binary_reader.h"
#include "decoder/formats/rogue/output_defaults.h"
#include "decoder/formats/rogue/text_reader.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/toolkit/nav_writer.h"
#include "io/narrow.h"
#include "platform/ascii.h"
#include "platform/path.h"

namespace decoder {
namespace {

using Split = rogue::SessionWriter::Split;

// The marks that tell a binary file lie in byte 0 and bytes 5 to 7.
constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kPointNameLength = 8;
constexpr double kMaxDeviation = 20;  // m
constexpr double kSameToe = 1;        // s

std::string with_graphic_characters(std::string text, char replacement) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return !platform::is_graphic(c); }, replacement);
    return text;
}

}  // namespace

RogueDecoder::RogueDecoder(const DecodeJob& job, DecodeRun& run)
    : job_(job),
      run_(run),
      input_(run, job.path),
      binary_(job.type == DT_ROGUE_BINARY || rogue::starts_binary_file(input_.peek(kSignatureSize))),
      header_(rogue::default_header(job, run)),
      sessions_(job, run, header_, binary_ ? Split::kAtEveryGap : Split::kAboveInterval),
      assembler_(header_, obs::kSameTime, [this](const obs::ObsRecord& epoch) { pass_on(epoch); }),
      almanac_(create_temporary(job.path, "TEMP@ALM", DEC_ERR_CREATE_ALMANAC)),
      navigation_(create_navigation(job.path, rogue::kNavigationTemporary)) {}

int RogueDecoder::decode_file() {
    run_.say("ROGUE goes binary conversion with %s", std::string(platform::file_name(job_.path)).c_str());
    input_.begin_progress("ROGUE -> OBS  " + header_.long_point_number.str() + ' ');
    if (input_.size() == 0) return DEC_ERR_BAD_VERSION;

    rogue::TextReader text(input_);
    while (const auto record = binary_ ? rogue::read_binary_record(input_) : text.next()) {
        std::visit([this](const auto& content) { take(content); }, *record);
    }
    // The last epoch has to reach the sequencer, and `describe` has to empty that, before the
    // files are finished.
    assembler_.flush();
    describe();

    write_almanac();
    sessions_.finish({.navigation = &navigation_, .almanac = &almanac_}, sequencer_);
    run_.finish_progress();
    return DEC_OK;
}

void RogueDecoder::take(const rogue::Observation& observation) {
    assembler_.add(observation);
    if (observation.cross_correlated && header_.code_types[0] != obs::OBS_CA) {
        // It holds for the observation's own epoch, which is open now, and not for a file that ended before it.
        assembler_.settle();
        header_.set_observables({obs::OBS_CA, obs::OBS_P1_P2}, {obs::OBS_CA, obs::OBS_P1_P2}, {});
        describe();
    }
}

void RogueDecoder::take(const rogue::Solution& solution) {
    obs::NavRecord position;
    // A solution has no week: with the open epoch at 604790 s, second 5 becomes 604805.
    position.ref_time = assembler_.near_open_epoch(solution.seconds);
    position.xyz = solution.position;
    sequencer_.write(position);

    // Only the first solution is considered, even if it fails the limit, which applies to the
    // three axes together: 12, 12 and 12 m make 20.8 and are refused.
    if (std::exchange(is_first_solution_, false) && obs::norm(solution.deviation) < kMaxDeviation) {
        header_.position = solution.position;
        if (!changed_after_open_epoch_) describe();
    }
}

void RogueDecoder::take(const rogue::Site& site) {
    // Has to come before `header_` changes, since it may call `pass_on`, which can describe the
    // sessions from that header.
    assembler_.settle();
    const std::string name = with_graphic_characters(site.name, ' ');
    header_.long_point_number = with_graphic_characters(name.substr(0, kPointNameLength), '_');
    if (site.name_is_point_code) {
        header_.point_code = name;
        header_.point_info = site.point_info;
    }
    header_.receiver_serial = site.receiver_serial;
    header_.hen[0] = io::to_float(site.antenna_height);
    header_.position = site.position;
    site_.fill(name.substr(0, binary_ ? 4 : 5));
    changed_after_open_epoch_ = true;
    if (!assembler_.has_open_epoch()) describe();
    run_.restart_progress((binary_ ? "ROGUE (TBI) -> OBS  " : "ROGUE (CAS) -> OBS  ") + name);
}

void RogueDecoder::take(const rogue::Ephemeris& ephemeris) {
    BroadcastEphemeris orbit = ephemeris.orbit;
    // The number is the index into `written_toe_` below.
    if (!is_prn(orbit.prn)) return;
    ephemeris_table.store(orbit);

    const GpsEpoch toe{orbit.week, orbit.toe};
    GpsEpoch& written = written_toe_[orbit.prn];
    // Only the last toe written is compared, and with its week: a repeat of 7200 s is dropped, but
    // the same 7200 s a week later is written.
    if (std::abs(seconds_between(written, toe)) <= kSameToe) return;
    // A record that was not written is not remembered, so its next repeat is tried again.
    if (DecoderTools::write_rinex_nav_record(navigation_.stream(), orbit)) written = toe;
}

void RogueDecoder::pass_on(const obs::ObsRecord& epoch) {
    sessions_.set_first_week(assembler_.week());
    sequencer_.write(epoch);
    if (changed_after_open_epoch_) describe();
}

void RogueDecoder::describe() {
    sequencer_.flush();  // the epochs that it holds belong to the description so far
    sessions_.describe(header_, site_);
    changed_after_open_epoch_ = false;
}

void RogueDecoder::write_almanac() {
    // Replaces the week of every entry, so it runs after the flush, through which the sessions may
    // first learn theirs.
    for (AlmanacEntry& entry : almanac_table_.entries) entry.week = sessions_.week();
    if (!almanac_table_.write(almanac_.stream())) throw Failure(DEC_ERR_WRITE_OBS);
}

}  // namespace decoder
