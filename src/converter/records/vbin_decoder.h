#pragma once

#include <vector>

#include "converter/records/decode_gps_data.h"
#include "io/byte_reader.h"

namespace converter {

/// Decodes VBIN frames. One with an invalid escape or a wrong checksum fails.
class CDecodeVBinGpsData final : public CDecodeGpsData {
public:
    ObsMask DecodeObs(std::string_view record, CRawRec& epoch, DecodeMode mode) override;
    std::optional<int> DecodeEphemeris(std::string_view record, CSvEphemeris& ephemeris) override;
    std::optional<int> DecodeAlmanac(std::string_view record, CSvAlmanac& almanac) override;
    bool DecodeIonoUtc(std::string_view record, CIonoUtcData& page) override;
    bool DecodeSite(std::string_view record, CSiteRecord& site) override;
    bool DecodeAntennaHeight(std::string_view record, CSiteRecord& site) override;

private:
    /// A reader at the body of the frame without its escapes; one that is not `ok` when they are invalid.
    io::ByteReader open_body(std::string_view record);
    /// Whether the body was all there and the right checksum follows it.
    bool checks_out(io::ByteReader& in) const;

    std::vector<std::uint8_t> plain_;
    std::uint16_t checksum_ = 0;
};

}  // namespace converter
