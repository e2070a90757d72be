#pragma once

#include <string>

namespace converter {

enum SiteCode : int {
    kSiteLeft = 20,
    kSiteReached = 30,
    kSiteMark = 40,
    kSiteAntennaHeight = 41,
    kSiteUnknown = 50,
    kSecondSiteLeft = 60,     ///< has the effect of kSiteLeft
    kSecondSiteReached = 70,  ///< has the effect of kSiteReached
};

/// Something that the operator logged. Each kind of record sets only the fields that it carries.
struct CSiteRecord {
    double time = 0;  ///< continuous GPS seconds
    SiteCode code = kSiteUnknown;
    std::string description;
    double value = 0;  ///< the antenna height, m
    std::string name;
};

}  // namespace converter
