#pragma once

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "decoder/formats/rinex/written_types.h"
#include "obs/records.h"

namespace decoder::rinex {

/// Writes epochs as RINEX 2 text and passes over the other records.
class EpochWriter final : public obs::RecordSink {
public:
    EpochWriter(std::FILE* file, const obs::OBSERVATION_HEADER& header);

    /// Throws Failure(DEC_ERR_WRITE_OBS).
    void write(const obs::ObsRecord& epoch) override;
    void write(const obs::NavRecord& /*position*/) override {}
    void write(const obs::EventRecord& /*event*/) override {}

    /// False when the write fails.
    [[nodiscard]] bool write_rinex_obs_epoch(const obs::ObsRecord& epoch);

    bool wrote_an_epoch() const { return !text_.empty(); }

private:
    void print_epoch_lines(const obs::ObsRecord& epoch);
    void print_values(const obs::ObsSlot& slot);
    void print_carrier(std::span<char> field, const obs::ObsSlot& slot, int index);

    std::FILE* file_;
    int week_;
    bool from_rinex_;
    std::vector<WrittenType> types_;
    std::string blank_values_;  ///< the lines of one satellite, to be filled in
    std::string text_;
    /// Cycles that were last taken off each phase to fit it into its columns.
    std::array<std::array<double, obs::kMaxObservables>, obs::MAX_OBS_SAT + 1> taken_off_{};
};

}  // namespace decoder::rinex
