/*
 * Passes the epochs of a recording on to one ObservationOutput and splits that output where the
 * time between two epochs is too long. Each epoch may first close the present file, then takes
 * over the latest description, then releases the positions held back for it. The interval, and a
 * position that the description lacks, go into the header only when a file is closed, because they
 * depend on the epochs written before. Closing therefore completes the header before anything of
 * the next file touches it.
 */
#include "decoder/formats/rogue/session_writer.h"

#include <algorithm>
#include <cmath>

#include "decoder/formats/rogue/output_defaults.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/single_point.h"
#include "io/narrow.h"

namespace decoder::rogue {
namespace {

// Three coordinates and the receiver's clock error make four unknowns.
constexpr int kSatellitesOfFix = 4;
constexpr std::size_t kMaxEarlyPositions = 1024;

bool lacks_position(const obs::OBSERVATION_HEADER& header) {
    constexpr double kNotEntered = 0.1;  // m
    // Z has no say, as it is zero everywhere on the equator.
    return std::abs(header.position[0]) < kNotEntered || std::abs(header.position[1]) < kNotEntered;
}

}  // namespace

SessionWriter::SessionWriter(const DecodeJob& job, DecodeRun& run, const obs::OBSERVATION_HEADER& header, Split split)
    : gap_limit_(job.option),
      split_(split),
      described_(header),
      header_(header),
      output_(run, job.path, header_, kOutputRules),
      epoch_(header) {}

void SessionWriter::describe(const obs::OBSERVATION_HEADER& header, const obs::FixedText<5>& site) {
    described_ = header;
    epoch_.site = site;
}

void SessionWriter::write(const obs::ObsRecord& epoch) {
    if (last_time_) {
        const double step = epoch.time - *last_time_;
        // Beyond what one header spans, the output would begin a file before its position is fixed.
        if (is_gap(step) || !output_.can_take(epoch.time)) begin_file(epoch.time);
        // Comes after begin_file(), so the step across a gap does not count in the file it ends.
        interval_ = std::min(interval_, step);
    }
    last_time_ = epoch.time;
    // Must follow the split: the closed file's header would otherwise carry the new site.
    adopt_description();
    write_early_positions();

    epoch_.time = epoch.time;
    epoch_.slots = epoch.slots;
    output_.write(epoch_);
    if (epoch_.num_sats() < kSatellitesOfFix) return;
    epoch_for_fix_ = epoch_;
    if (!early_fix_ && lacks_position(header_)) early_fix_ = fix_of(epoch_, Orbits::kOfItsDay);
}

void SessionWriter::write(const obs::NavRecord& position) {
    early_positions_.push_back(position);
    const bool beyond_gap = last_time_ && is_gap(position.ref_time - *last_time_);
    if (!beyond_gap || early_positions_.size() >= kMaxEarlyPositions) write_early_positions();
}

void SessionWriter::begin_run_back(double time) {
    begin_file(time);
    // A step back in time would be negative and would become the smallest interval.
    last_time_.reset();
}

int SessionWriter::week() const {
    // With first week 1000, a file that starts at 1300000 s is 2.1 weeks on and gives 1002.
    return first_week_ + io::saturate<int>(std::floor(file_start_ / obs::kSecondsPerWeek));
}

void SessionWriter::finish(const Companions& companions, const obs::EpochSequencer& sequencer) {
    write_early_positions();
    // Replaces the whole header, so it has to run before complete_header() fills in interval and
    // position.
    adopt_description();
    complete_header();
    output_.add_sequenced(sequencer);
    output_.finish(companions);
}

std::optional<obs::Xyz> SessionWriter::fix_of(const obs::ObsRecord& epoch, Orbits orbits) const {
    obs::OBSERVATION_HEADER header = header_;
    if (orbits == Orbits::kOfItsDay && !ephemeris_table.serves(epoch, header.gps_week)) return std::nullopt;
    if (!ApproxPosition().from_epoch(epoch, header)) return std::nullopt;
    return header.position;
}

void SessionWriter::begin_file(double time) {
    complete_header();
    early_fix_.reset();
    output_.split(time);
    file_start_ = time;
}

bool SessionWriter::is_gap(double step) const {
    // With kAboveInterval, a limit of 10 s splits nothing in 30 s data, where every step would
    // exceed it. A limit of zero turns splitting off.
    return gap_limit_ > 0 && step > gap_limit_ && (split_ == Split::kAtEveryGap || gap_limit_ > interval_);
}

void SessionWriter::write_early_positions() {
    for (const obs::NavRecord& position : early_positions_) output_.write(position);
    early_positions_.clear();
}

void SessionWriter::adopt_description() {
    header_ = described_;
    header_.gps_week = static_cast<std::int16_t>(first_week_);
}

void SessionWriter::complete_header() {
    header_.interval = static_cast<float>(interval_);
    // Zeros count as lacking, so an invalid position is replaced by a fix below.
    if (!obs::is_valid_position(header_.position)) header_.position = {};
    if (!lacks_position(header_)) return;
    // The last epoch fixes it, unless the orbits of its day are gone: then the first that orbits of its day fixed
    // does, and where none did, the last with what orbits there are.
    std::optional<obs::Xyz> fix = fix_of(epoch_for_fix_, Orbits::kOfItsDay);
    if (!fix) fix = early_fix_ ? early_fix_ : fix_of(epoch_for_fix_, Orbits::kAny);
    if (fix) header_.position = *fix;
}

}  // namespace decoder::rogue
