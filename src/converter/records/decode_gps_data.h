#pragma once

#include <optional>
#include <string_view>

#include "converter/orbit/iono_utc_data.h"
#include "converter/orbit/sv_almanac.h"
#include "converter/orbit/sv_ephemeris.h"
#include "converter/records/raw_rec.h"
#include "converter/records/site_record.h"

namespace converter {

/// Which of the two epoch layouts is decoded, and whether with the values of the second frequency.
enum class DecodeMode { kSingleR = 0, kDualR = 1, kSingleQ = 2, kDualQ = 3 };

constexpr char epoch_letter(DecodeMode mode) {
    return mode == DecodeMode::kSingleR || mode == DecodeMode::kDualR ? 'R' : 'Q';
}
constexpr bool is_dual(DecodeMode mode) {
    return mode == DecodeMode::kDualR || mode == DecodeMode::kDualQ;
}

/// Turns the records that CDataFile delivers into values. This base decodes nothing.
/// After a failure the target may be partly written and must not be used.
class CDecodeGpsData {
public:
    virtual ~CDecodeGpsData() = default;

    /// Forgets what earlier records have left.
    virtual void Reset() {}

    /// The epoch's mask; 0 when the record was not decoded.
    virtual ObsMask DecodeObs(std::string_view /*record*/, CRawRec& /*epoch*/, DecodeMode /*mode*/) { return 0; }

    /// These two give the satellite index, which may name no satellite.
    virtual std::optional<int> DecodeEphemeris(std::string_view /*record*/, CSvEphemeris& /*ephemeris*/) { return {}; }
    virtual std::optional<int> DecodeAlmanac(std::string_view /*record*/, CSvAlmanac& /*almanac*/) { return {}; }

    virtual bool DecodeIonoUtc(std::string_view /*record*/, CIonoUtcData& /*page*/) { return false; }
    virtual bool DecodeSite(std::string_view /*record*/, CSiteRecord& /*site*/) { return false; }
    virtual bool DecodeAntennaHeight(std::string_view /*record*/, CSiteRecord& /*site*/) { return false; }
};

}  // namespace converter
