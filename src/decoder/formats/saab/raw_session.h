#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "decoder/formats/saab/raw_observations.h"
#include "decoder/formats/saab/recording_week.h"
#include "decoder/gps/constants.h"
#include "decoder/toolkit/ephemeris_pass.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/saab_files.h"

namespace decoder {

/// Turns the packets of one raw recording into its outputs. Every operation may throw Failure.
class SaabRawSession {
public:
    /// Sets up the temporary files beside `path`, the recording's first file.
    SaabRawSession(DecodeRun& run, const std::string& path, const SaabRawHeader& file_header,
                   EphemerisPass ephemerides);

    /// Under EphemerisPass::kReadAhead, takes only the ephemerides, before `read_packet` takes the rest.
    void read_ahead(const saab::Packet& packet);
    void read_packet(const saab::Packet& packet);

    /// Completes the outputs and gives them their names.
    void finish();

private:
    static obs::OBSERVATION_HEADER preset_header(const SaabRawHeader& file_header);

    void read_rawdata(io::Bytes data);
    void read_position_text(io::Bytes data);
    void read_position(io::Bytes data);
    void read_utc(io::Bytes data);
    void read_nav(io::Bytes data);
    void read_ephemeris(io::Bytes data);
    void read_almanac(io::Bytes data);

    void add_satellite(const saab::RawSatellite& satellite);

    DecodeRun& run_;
    std::string path_;
    EphemerisPass ephemerides_read_;
    bool is_rover_;
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    platform::PendingFile navigation_;
    AlmanacTable almanac_;
    saab::PageCollector pages_;
    saab::RecordingWeek week_;
    std::vector<BroadcastEphemeris> ephemerides_;  ///< written once the week is known, which tells what stands apart
    obs::ObsRecord epoch_;
    std::array<std::array<std::uint8_t, 2>, kLastPrn + 1> lock_counters_{};  ///< L1 and L2, by satellite number
    double last_position_time_ = 0;
    std::optional<double> last_time_;  ///< of the epoch before, as counted
};

}  // namespace decoder
