#pragma once

#include <vector>

#include "decoder/formats/novatel/tagged_header.h"
#include "decoder/toolkit/occupation_output.h"

namespace decoder::novatel {

/// Announces the sites of a tagged recording as its epochs reach them, and names the epochs after them.
class SiteTracker final : public OccupationOutput {
public:
    using OccupationOutput::OccupationOutput;

    /// Call it once the header's week has been offered.
    void set_sites(std::vector<Site> sites);

    /// What the failure says when the recording has no week or no position.
    MissingReasons& missing() { return output().missing(); }

private:
    /// Only the epochs of tagged messages, which arrive with kNoSite, move on from site to site.
    void occupy(obs::ObsRecord& epoch) override;
    void advance(double time);
    void announce(const Site& site, double start);

    std::vector<Site> sites_;  ///< those that have not ended; the earliest is last
    bool active_ = false;
};

}  // namespace decoder::novatel
