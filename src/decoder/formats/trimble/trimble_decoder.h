#pragma once

#include <array>
#include <optional>
#include <vector>

#include "decoder/formats/trimble/channel_state.h"
#include "decoder/formats/trimble/framing.h"
#include "decoder/formats/trimble/orbit_records.h"
#include "decoder/formats/trimble/recording_weeks.h"
#include "decoder/formats/trimble/site_table.h"
#include "decoder/gps/constants.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/range_jumps.h"
#include "decoder/toolkit/week_jumps.h"

namespace decoder {

/// Converts a Trimble "dat" file, with the "eph" file beside it, into observation, navigation and almanac files.
///
/// The first pass turns the records into one observation file and collects the site occupations; second_pass.h has
/// what follows. Nothing is listed as produced before all of that has succeeded.
class TrimbleDecoder {
public:
    /// Creates the temporary files and opens the input. Throws Failure, as does `decode_file`.
    TrimbleDecoder(const DecodeJob& job, DecodeRun& run);

    int decode_file();

private:
    // The steps, in trimble_decoder.cpp.
    static obs::OBSERVATION_HEADER preset_header(const DecodeJob& job, const DecodeRun& run);
    void set_up();
    void count_weeks(const trimble::CompanionFile* companion);
    void read_eph_file(const trimble::CompanionFile& companion);
    void write_almanac(const trimble::CompanionFile& companion);
    void read_records();
    void finish();
    void finish_file(ClosedObservations& observations, const Companions& companions, const MissingReasons& missing);
    void share_position(std::vector<ClosedObservations>& files) const;
    MissingReasons missing_reasons() const;
    void publish_outputs(ClosedObservations& observations, const Companions& companions, const MissingReasons& missing);

    // The record readers, in record_readers.cpp.
    void read_record(const trimble::Record& record);
    void read_ephemeris_record(const trimble::Record& record);
    void read_ephemeris_record21(const trimble::Record& record);
    void read_info_record(const trimble::Record& record);
    void read_receiver_record(const trimble::Record& record);
    void read_position(const trimble::Record& record);
    void read_event_record(const trimble::Record& record);
    void read_epoch_record(const trimble::Record& record);
    void read_epoch_record17(const trimble::Record& record);
    void read_site_record(const trimble::Record& record);
    /// Gives whether the record names the site.
    bool read_site_name(const trimble::Record& record, std::size_t height_offset);
    void take_antenna_height(const trimble::AntennaHeight& height);

    /// Writes the satellites collected in `epoch_`, if there are any.
    void write_epoch();
    /// Leaves out one whose week stands apart from the recording's: its record is damaged.
    void store_ephemeris(BroadcastEphemeris ephemeris);
    /// The time of a position or an event, continued past the end of the week when the epochs are.
    double run_on(double seconds_of_week) const;

    const DecodeJob& job_;
    DecodeRun& run_;
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    platform::PendingFile navigation_;
    platform::PendingFile meteo_;  ///< stays empty: the layout of the meteorological record is not known
    platform::PendingFile almanac_;
    Input input_;

    std::array<trimble::ChannelState, kLastPrn> channels_;
    obs::ObsRecord epoch_;
    trimble::SiteTable sites_;
    trimble::RecordingWeeks weeks_;
    WeekJumps jumps_;  ///< of the ephemeris records heard since the epoch before
    RangeJumps ranges_;
    std::string missing_companion_;  ///< the name of the "eph" file that a recording of type 7 lacks
    int ephemerides_ = 0;            ///< stored
    bool has_position_ = false;
    double last_event_time_ = 0;
};

}  // namespace decoder
