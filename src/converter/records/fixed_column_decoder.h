#pragma once

#include "converter/orbit/satellite_set.h"
#include "converter/records/decode_gps_data.h"
#include "converter/records/nav_message.h"

namespace converter {

/// Decodes the fixed-column dialect of VVAR. Its epochs carry no Doppler, so the decoder derives one from the phases
/// of the epoch before, and gives the span that it is the mean over: one object serves one pass over one file.
class CDecodeVarnelGpsData : public CDecodeGpsData {
public:
    void Reset() override;
    ObsMask DecodeObs(std::string_view record, CRawRec& epoch, DecodeMode mode) override;
    std::optional<int> DecodeEphemeris(std::string_view record, CSvEphemeris& ephemeris) override;
    std::optional<int> DecodeAlmanac(std::string_view record, CSvAlmanac& almanac) override;
    bool DecodeIonoUtc(std::string_view record, CIonoUtcData& page) override;
    bool DecodeSite(std::string_view record, CSiteRecord& site) override;
    bool DecodeAntennaHeight(std::string_view record, CSiteRecord& site) override;

protected:
    /// Decodes the page, and dates it by the week of its record.
    static void decode_dated_page(double record_time, const SubframeWords& words, CIonoUtcData& page);

private:
    struct Counters {
        double code;
        double phase;
    };

    void derive_dopplers(CRawRec& epoch);

    PerSatellite<std::optional<Counters>> previous_;
    double previous_time_ = 0;
};

}  // namespace converter
