#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder/formats/ashtech/observables.h"
#include "decoder/formats/ashtech/timeline.h"
#include "decoder/gps/ephemeris.h"
#include "decoder/toolkit/glonass_nav_writer.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/range_jumps.h"

namespace decoder {

/// Converts one recording of a Z-XII, UZ-12 or GG24 receiver. Its files differ in the first letter of their names:
/// B holds the observations and is the job's file, E the ephemerides, D a list of sites and S the antenna height.
///
/// A new ".obs" file begins after a gap and, if the host asks for it, with each occupation. The navigation files go
/// with the last one.
class AshtechDecoder {
public:
    /// Opens the inputs and creates the temporary files; throws Failure.
    AshtechDecoder(const DecodeJob& job, DecodeRun& run);

    int decode_file();

private:
    /// The values of `AddData::site_mode`.
    enum SiteMode { kAsRecorded = 0, kAlwaysStatic = 1, kStaticBelowThreshold = 2, kFilePerOccupation = 3 };

    std::string companion_path(char letter) const;
    void setup_header();
    ashtech::EarlyStretch scan_times() const;

    Input open_ephemerides() const;
    void convert_ephemerides();
    void write_ephemerides(const std::vector<BroadcastEphemeris>& ephemerides);
    void write_ephemerides(std::vector<GlonassEphemeris> ephemerides);
    void finish_glonass_nav();

    /// Converts the next epoch; false at the end of the data.
    bool read_epoch(ashtech::Timeline& timeline);
    void set_week(double first_time);
    void split(double next_time);
    void take_position(const ashtech::Epoch& epoch);
    void note_site(const ashtech::Epoch& epoch);
    void set_final_mode();

    const DecodeJob& job_;
    DecodeRun& run_;
    Input input_;
    Input ephemeris_input_;
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    platform::PendingFile navigation_;
    platform::PendingFile glonass_navigation_;
    GlonassNavWriter glonass_writer_;

    ashtech::Receiver receiver_;
    ashtech::GlonassChannels channels_{};
    ashtech::Observables observables_{receiver_, channels_};
    ashtech::GapRule gaps_;
    obs::ObsRecord record_;
    RangeJumps ranges_;

    // The epochs do not name their week, so it comes from the time that the ephemerides agree on.
    std::optional<GpsEpoch> gps_reference_;
    std::optional<GpsEpoch> glonass_reference_;
    std::vector<GpsEpoch> dating_times_;  ///< of the ephemerides that are the recording's
    bool has_week_ = false;

    std::int64_t epochs_ = 0;
    std::int64_t unnamed_epochs_ = 0;
    bool between_occupations_ = false;
    bool after_clean_epoch_ = true;
    bool needs_position_ = true;
};

}  // namespace decoder
