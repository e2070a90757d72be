#pragma once

#include "converter/records/fixed_column_decoder.h"
#include "converter/records/vvar_text.h"

namespace converter {

/// Decodes VVAR: the comma-separated dialect itself, the fixed-column one through its base. A file may mix the two.
class CDecodeVVarGpsData final : public CDecodeVarnelGpsData {
public:
    ObsMask DecodeObs(std::string_view record, CRawRec& epoch, DecodeMode mode) override;
    std::optional<int> DecodeEphemeris(std::string_view record, CSvEphemeris& ephemeris) override;
    std::optional<int> DecodeAlmanac(std::string_view record, CSvAlmanac& almanac) override;
    bool DecodeIonoUtc(std::string_view record, CIonoUtcData& page) override;
    bool DecodeSite(std::string_view record, CSiteRecord& site) override;

private:
    /// Cuts the record into `text_` and gives the time that its first line states.
    std::optional<double> parse(std::string_view record);

    CVVarString text_;  ///< of the record at hand; a member only to keep its room
};

}  // namespace converter
