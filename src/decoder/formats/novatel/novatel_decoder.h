#pragma once

#include <optional>

#include "decoder/formats/novatel/interval_estimator.h"
#include "decoder/formats/novatel/logs.h"
#include "decoder/formats/novatel/site_tracker.h"
#include "decoder/gps/ephemeris.h"
#include "decoder/gps/single_point.h"
#include "decoder/toolkit/ephemeris_pass.h"
#include "decoder/toolkit/input.h"

namespace decoder {

/// Converts the logs of a NovAtel GPSCard: text, binary, or binary behind the header of a tagged recording. The first
/// byte tells which, whatever the job's type; where it is damaged, the first line and the start of the next do.
class NovatelDecoder {
public:
    /// Throws Failure.
    ///
    /// The ephemerides of a recording fix its position wherever they stand in it. Where the epochs that come before
    /// them, in a recording cut and joined in another order, would end a file without a position, a second pass reads
    /// them all ahead.
    static int decode_file(const DecodeJob& job, DecodeRun& run);

private:
    /// Throws Failure, as `decode` does.
    NovatelDecoder(const DecodeJob& job, DecodeRun& run, EphemerisPass ephemerides);

    int decode();
    void read_ahead(bool is_text);
    void read_orbit_file();
    void describe_binary_recording();
    void scan_observables(bool is_tagged);
    void scan_text_week();
    void read_line(std::string_view line);
    void read_message(std::uint32_t number, io::Bytes body);
    void finish();
    std::string missing_position() const;

    /// These two write `epoch_`.
    void add_range_epoch(const GpsEpoch& time);
    void add_tagged_epoch(const GpsEpoch& time);

    // These take a parser's result, and do nothing without one.
    void add_position(const std::optional<novatel::PositionLog>& log);
    void add_mark(const std::optional<novatel::PositionLog>& log);
    void add_clock(const std::optional<double>& offset);
    void add_ephemeris(const std::optional<BroadcastEphemeris>& ephemeris);
    void add_almanac(const std::optional<AlmanacEntry>& entry);

    const DecodeJob& job_;
    DecodeRun& run_;
    EphemerisPass ephemerides_read_;
    Input input_;
    platform::PendingFile navigation_;
    obs::OBSERVATION_HEADER header_;
    novatel::SiteTracker output_;
    obs::ObsRecord epoch_;
    std::optional<AlmanacTable> almanac_;
    novatel::IntervalEstimator interval_;
    ApproxPosition fix_;
    bool need_position_ = true;
    bool range_seen_ = false;  ///< positions count only from the first range log on
    bool position_seen_ = false;
    int ephemerides_ = 0;     ///< stored
    float clock_offset_ = 0;  ///< s
};

}  // namespace decoder
