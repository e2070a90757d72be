#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "decoder/formats/saab/topo_files.h"
#include "decoder/formats/saab/topo_records.h"
#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/range_jumps.h"
#include "decoder/toolkit/week_jumps.h"

namespace decoder::saab {

/// Joins the observation records of a topographic directory into epochs, and notes in the header which signals and
/// which interval they show.
class EpochBuilder {
public:
    EpochBuilder(obs::OBSERVATION_HEADER& header, ObservationOutput& output, std::string_view site);

    /// `file` is where the record comes from.
    void add(const TopoObservations& record, const DataFile& file);

    /// Writes the epoch that is still pending.
    void flush();

    /// An ephemeris of a data file, heard after the epoch that it came with: with those heard beside it, it may tell
    /// that a pause of whole weeks lies before that epoch (see WeekJumps).
    void hear(const BroadcastEphemeris& ephemeris);

    /// An ephemeris of the header file. A collector that writes that file as the survey ends keeps there all that it
    /// heard, and none in the data files: their times then date the epochs after a pause within a data file, as a
    /// file of orbits does (see obs::DatingTimes). The names of the files date the first epoch of each.
    void date_by(const BroadcastEphemeris& ephemeris);

    /// The week of the first epoch by the name of its file; nothing while there is no epoch.
    std::optional<int> first_week() const { return first_week_; }

private:
    bool continues_epoch(const TopoObservations& record) const;
    void begin_epoch(double seconds_of_week, const DataFile& file);
    void hand_over_dating(const DataFile& first_file);
    void note_signals(const TopoSatellite& satellite);
    void add_satellite(const TopoSatellite& satellite);

    obs::OBSERVATION_HEADER& header_;
    ObservationOutput& output_;
    obs::ObsRecord epoch_;
    double seconds_of_week_ = 0;  ///< of `epoch_`, as its records state it
    std::optional<int> first_week_;
    bool after_pause_ = false;                             ///< a pause lies before `epoch_`
    WeekJumps jumps_;                                      ///< of the ephemerides heard since the epoch before
    RangeJumps ranges_;                                    ///< of the codes of the epochs before
    std::vector<GpsEpoch> dating_;                         ///< toes of the header's ephemerides, until the first epoch
    std::array<std::int32_t, kLastPrn + 1> l2_offsets_{};  ///< cycles, by satellite number
};

}  // namespace decoder::saab
