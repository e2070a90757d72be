#pragma once

#include <optional>
#include <string_view>

#include "decoder/formats/novatel/logs.h"
#include "decoder/gps/ephemeris.h"

/// The text logs, one to a line. Each parser gives nothing for a line that lacks what it needs.
namespace decoder::novatel {

/// The comma-separated fields of a line, without the checksum at its end. An empty field keeps its place.
class Fields {
public:
    explicit Fields(std::string_view line);

    /// Empty when none is left.
    std::string_view next();
    void skip(std::size_t count);
    std::size_t remaining() const { return remaining_; }

    /// The next field as a number; 0 when it is none.
    int integer();
    double real();

private:
    std::string_view rest_;
    std::size_t remaining_;
};

/// "$RNGA": appends the satellites to `epoch`. Also nothing for an epoch that the receiver marks as unusable.
std::optional<GpsEpoch> parse_range(Fields& fields, obs::ObsRecord& epoch);
/// "$POSA"; also nothing while the receiver has no week.
std::optional<PositionLog> parse_position(Fields& fields);
/// "$CLKA": the offset of the receiver's clock in seconds.
std::optional<double> parse_clock(Fields& fields);
/// "$REPA"
std::optional<BroadcastEphemeris> parse_raw_ephemeris(Fields& fields);
/// "$RALA"
std::optional<AlmanacEntry> parse_raw_almanac(Fields& fields);
/// "$ALMA"
std::optional<AlmanacEntry> parse_almanac(Fields& fields);

}  // namespace decoder::novatel
