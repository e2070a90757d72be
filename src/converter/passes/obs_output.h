#pragma once

#include <optional>
#include <vector>

#include "converter/passes/conversion_data.h"
#include "converter/passes/run_files.h"
#include "converter/records/site_record.h"
#include "converter/rinex/observation.h"
#include "obs/epoch_sequencer.h"
#include "obs/obs_writer.h"
#include "protocol/observation_files.h"
#include "protocol/result_codes.h"

namespace converter {

/// The ".obs" files of a conversion: the caller's, and those that `more_files` gives.
///
/// Records pass the sequencer with continuous times and get their week only behind it, so that a stray first epoch
/// cannot date the file. A run of epochs that goes back in time joins the present file in time order (see RunFiles);
/// one that goes back before all that the file's header can span begins the next file, dated by its own week, and so
/// does an epoch on beyond it.
class ObsOutput final : private obs::RecordSink {
public:
    /// Fills `header`, which must outlive this object, from the scan's results; it is that of `file`. The runs that go
    /// back are written apart beside `obs_path`. `more_files` may be null.
    ObsOutput(std::FILE* file, obs::OBSERVATION_HEADER& header, const CConversionData& data, std::string_view raw_path,
              std::string_view obs_path, ObservationFiles* more_files);

    void add_epoch(const CRinexEpoch& epoch, const CRawObsSet& raw);
    /// Reaching and leaving a site each give an event, and name the epochs that follow.
    void add_site(const CSiteRecord& site);

    /// False once a write has failed, and once the recording has run on beyond what one header can span. A single
    /// epoch out there is taken for a stray one.
    bool ok() const { return files_ok_ && runs().present().ok() && epochs_beyond_span_ <= 1; }

    /// Completes the headers and writes them, each at the start of its file. It fails unless all is `ok` and an
    /// epoch was written.
    [[nodiscard]] DecodeResult finish(const obs::Xyz& position);

    /// The epochs left out for their times.
    std::int64_t left_out() const;
    /// The runs that went back and began a file of their own.
    std::int64_t runs_back() const { return runs_back_; }
    /// The times of the first of them that the sequencer took for strays, continuous GPS seconds.
    const std::vector<double>& strays() const { return sequencer_.strays(); }

private:
    static constexpr int kCarriers = 2;
    /// Counts the losses of lock of each carrier, modulo 256, in the order of the input. Where the order of the file
    /// departs from it, RunFiles flags a loss of lock.
    using ArcNumbers = PerSatellite<std::array<std::uint8_t, kCarriers>>;

    void write(const obs::ObsRecord& epoch) override;
    void write(const obs::NavRecord& position) override { runs().present().write(position); }
    void write(const obs::EventRecord& event) override;
    void begin_run_back(double time) override;
    bool can_take(double time) const override { return obs::ObsWriter::can_hold(in_file_week(time)); }

    /// One observation file and the runs that joined it.
    struct File {
        RunFiles runs;
        std::optional<double> week;  ///< that its header names, from its first epoch on
    };

    /// Those of the present file.
    RunFiles& runs() { return files_.back().runs; }
    const RunFiles& runs() const { return files_.back().runs; }
    /// Ends the present file and begins the next; false when there is no next.
    bool begin_file();
    void add_carrier(obs::ObsSlot& slot, int carrier, const CRinexSatObs& sat, std::uint8_t snr);
    double in_file_week(double time) const;

    obs::OBSERVATION_HEADER& header_;
    const CRinexObsHeaderSettings& settings_;
    std::string folder_;  ///< of the runs' temporary files
    ObservationFiles* more_files_;
    std::vector<File> files_;  ///< the caller's first; the last is the present one
    bool files_ok_ = true;     ///< false once a file could not be ended
    /// The present run went back without a file of its own: it joins the file where it goes beyond it.
    bool run_joins_ = false;
    std::int64_t left_out_ = 0;  ///< of such runs
    std::int64_t runs_back_ = 0;
    obs::EpochSequencer sequencer_{*this, obs::EpochSequencer::Sink::kRecording};
    obs::ObsRecord incoming_;
    obs::ObsRecord outgoing_;
    int epochs_beyond_span_ = 0;
    ArcNumbers arcs_added_{};
    ArcNumbers arcs_written_{};
    /// The satellites of which a file after the first has no epoch yet. Their phases there begin a new arc: they
    /// follow the epoch before in the input, which is in another file.
    PerSatellite<bool> new_in_file_{};
};

}  // namespace converter
