#pragma once

#include <optional>
#include <string>

#include "decoder/formats/zeiss/blocks.h"
#include "decoder/toolkit/occupation_output.h"

namespace decoder::zeiss {

/// Follows the occupations of the station file as the epochs reach them: it names the epochs, announces the points and
/// tells from their sequence what kind of survey it was.
class StationTracker final : public OccupationOutput {
public:
    /// Reads the first occupation from where `stations` stands.
    StationTracker(DecodeRun& run, const std::string& input_path, obs::OBSERVATION_HEADER& header, Input& stations);

    /// What the failure says when the recording has no week or no position.
    MissingReasons& missing() { return output().missing(); }

private:
    void occupy(obs::ObsRecord& epoch) override;
    void enter_pending();
    void read_pending();
    void update_mode(const std::string& site);

    obs::OBSERVATION_HEADER& header_;
    SyncBlocks stations_;
    std::string site_{kNoSite};
    std::optional<Occupation> pending_;     ///< the next to begin
    std::optional<std::string> last_site_;  ///< of the epoch before
};

}  // namespace decoder::zeiss
