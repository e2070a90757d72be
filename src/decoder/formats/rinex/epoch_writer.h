#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "decoder/formats/rinex/written_types.h"
#include "decoder/toolkit/decode_run.h"
#include "obs/records.h"

namespace decoder::rinex {

/// The failure of a write to the RINEX file that is to be `path`, which names it and gives the system's reason: made
/// right after the write failed.
Failure write_failure(const std::string& path);

/// Writes epochs as RINEX 2 text and passes over the other records.
class EpochWriter final : public obs::RecordSink {
public:
    /// `path` is the RINEX file's final name, for a failure to name.
    EpochWriter(std::FILE* file, const obs::OBSERVATION_HEADER& header, std::string path);

    /// Throws write_failure.
    void write(const obs::ObsRecord& epoch) override;
    void write(const obs::NavRecord& /*position*/) override {}
    void write(const obs::EventRecord& /*event*/) override {}

    /// False when the write fails.
    [[nodiscard]] bool write_rinex_obs_epoch(const obs::ObsRecord& epoch);

    bool wrote_an_epoch() const { return first_time_.has_value(); }
    /// Of the first and the last epoch written, in seconds of the header's week; unset before the first.
    std::optional<double> first_time() const { return first_time_; }
    double last_time() const { return last_time_; }

private:
    void print_epoch_lines(const obs::ObsRecord& epoch);
    void print_values(const obs::ObsSlot& slot);
    void print_carrier(std::span<char> field, const obs::ObsSlot& slot, int index);

    std::FILE* file_;
    std::string path_;
    int week_;
    bool from_rinex_;
    std::vector<WrittenType> types_;
    std::string blank_values_;  ///< the lines of one satellite, to be filled in
    std::string text_;
    std::optional<double> first_time_;
    double last_time_ = 0;
    /// Cycles that were last taken off each phase to fit it into its columns.
    std::array<std::array<double, obs::kMaxObservables>, obs::MAX_OBS_SAT + 1> taken_off_{};
};

}  // namespace decoder::rinex
