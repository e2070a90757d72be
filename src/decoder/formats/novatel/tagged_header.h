#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder/gps/gps_epoch.h"
#include "io/file_reader.h"
#include "obs/header.h"

namespace decoder::novatel {

/// One occupation of a point.
struct Site {
    GpsEpoch start;
    GpsEpoch end;
    std::string name;  ///< its running number when it has no information record
    float antenna_height = 0;
    obs::Xyz position{};  ///< 0, 0, 0 when it is not known
};

/// What a data collector writes in front of the receiver's messages, and the sites that it refers to.
struct TaggedHeader {
    /// Sets the point, its position, the mode and the observables.
    void describe(obs::OBSERVATION_HEADER& header) const;

    std::string point_code;
    std::string point_info;
    float antenna_height = 0;
    int week = 0;
    obs::Xyz position{};
    float interval = 0;  ///< s
    bool code_only = false;
    std::int64_t data_start = 0;  ///< file offset of the first message
    std::uint32_t first_message = 0;
    std::vector<Site> sites;                   ///< in the order of their chain
    std::optional<obs::ObservationMode> mode;  ///< nothing when the header refers to no site
};

/// Reads from the start of a file and leaves it at the first message; nothing for plain logs.
std::optional<TaggedHeader> read_tagged_header(io::FileReader& file);

}  // namespace decoder::novatel
