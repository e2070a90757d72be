#pragma once

#include <optional>

#include "converter/orbit/satellite_set.h"
#include "converter/rinex/obs_header_settings.h"
#include "converter/rinex/rinex_header.h"

namespace converter {

/// The header of a RINEX 2 observation file.
struct CRinexObsHeader : CRinexHeader, CRinexObsHeaderSettings {
    CRinexObsHeader();

    void FillFrom(const CRinexObsHeaderSettings& settings);
    /// Lines whose texts are all empty are left out. A text too long for its field is cut.
    std::string Text() const;

    int type_count = 0;
};

/// One satellite of an epoch: codes in metres, phases in cycles, Dopplers in hertz.
struct CRinexSatObs {
    bool has_l1 = false;  ///< a satellite is present when it has this
    bool has_l2 = false;
    PerObservable<double> obs{};
    PerObservable<std::uint8_t> lli{};  ///< loss-of-lock indicators
    PerObservable<std::uint8_t> ssi{};  ///< signal strengths, 1 to 9
    ObsMask mask = 0;
};

struct CRinexEpoch {
    /// The epoch line and the observation lines.
    std::string Text() const;

    double time = 0;          ///< continuous GPS seconds
    bool restart = false;     ///< tracking begins anew: RINEX's epoch flag 1
    double clock_offset = 0;  ///< s
    PerSatellite<CRinexSatObs> sats{};
    ObsMask obs_mask = 0;  ///< the types of the file
};

/// The event records of an observation file, each with its header lines. Times are continuous GPS seconds.
struct CRinexEventWriter {
    static std::string AntennaHeight(double height);
    static std::string SiteName(std::string_view name, std::optional<double> time = std::nullopt);
    static std::string NewSiteOccupation(double time, std::string_view name, const obs::Xyz& position);
    static std::string StartMoving(double time, std::string_view name, const obs::Xyz& position);
};

}  // namespace converter
