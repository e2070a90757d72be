#pragma once

#include <optional>

#include "converter/passes/conversion_data.h"
#include "converter/records/site_record.h"
#include "converter/rinex/observation.h"
#include "obs/epoch_sequencer.h"
#include "obs/obs_writer.h"
#include "protocol/result_codes.h"

namespace converter {

/// The ".obs" file of a conversion.
///
/// Records pass the sequencer with continuous times and get their week only behind it, so that a stray first epoch
/// cannot date the file.
class ObsOutput final : private obs::RecordSink {
public:
    /// Fills `header`, which must outlive this object, from the scan's results.
    ObsOutput(std::FILE* file, obs::OBSERVATION_HEADER& header, const CConversionData& data, std::string_view raw_path);

    void add_epoch(const CRinexEpoch& epoch, const CRawObsSet& raw);
    /// Reaching and leaving a site each give an event, and name the epochs that follow.
    void add_site(const CSiteRecord& site);

    /// False once a write has failed, and once the recording has run on beyond what one header can span. A single
    /// epoch out there is taken for a stray one.
    bool ok() const { return writer_.ok() && epochs_beyond_span_ <= 1; }

    /// Completes the header and writes it. It fails unless all is `ok` and an epoch was written.
    [[nodiscard]] DecodeResult finish(const obs::Xyz& position);

private:
    static constexpr int kCarriers = 2;
    /// Counts the losses of lock of each carrier, modulo 256.
    using ArcNumbers = PerSatellite<std::array<std::uint8_t, kCarriers>>;

    void write(const obs::ObsRecord& epoch) override;
    void write(const obs::NavRecord& position) override { writer_.write(position); }
    void write(const obs::EventRecord& event) override;

    void add_carrier(obs::ObsSlot& slot, int carrier, const CRinexSatObs& sat, std::uint8_t snr);
    double in_file_week(double time) const;

    obs::OBSERVATION_HEADER& header_;
    const CRinexObsHeaderSettings& settings_;
    obs::ObsWriter writer_;
    obs::EpochSequencer sequencer_{*this};
    obs::ObsRecord incoming_;
    obs::ObsRecord outgoing_;
    std::optional<double> week_;
    int epochs_beyond_span_ = 0;
    ArcNumbers arcs_added_{};
    ArcNumbers arcs_written_{};
};

}  // namespace converter
