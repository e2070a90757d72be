#pragma once

#include <map>
#include <string>
#include <utility>

#include "obs/records.h"
#include "support/formats.h"

namespace support {

/// Holds the decoded epochs of one recording against the sky that it was made from.
class TruthCheck {
public:
    TruthCheck(const Sky& sky, Fidelity fidelity) : sky_(sky), fidelity_(std::move(fidelity)) {}

    /// The first thing that is wrong with the epoch; empty when it is true. `week` is its header's.
    std::string fault_of(const obs::ObsRecord& epoch, int week);

private:
    std::string fault_of(const obs::ObsSlot& slot, const Signal& truth, double common_m);

    /// What a Doppler that lags the epoch's may add to a code, in metres.
    double lag_m() const;

    /// What all codes of the epoch are off by, as far as the format may add it.
    double common_error(const obs::ObsRecord& epoch, double time) const;

    Sky sky_;
    Fidelity fidelity_;
    std::map<std::pair<int, std::size_t>, double> carrier_offsets_;  ///< by satellite and place in the slot
};

/// The mean position that `rnx2rtkp -p 0` finds from RINEX files, and of how many epochs.
struct OutsideFix {
    Vector3 position{};
    int epochs = 0;
};
OutsideFix solve_with_rnx2rtkp(const std::string& observation_path, const std::string& navigation_path);

}  // namespace support
