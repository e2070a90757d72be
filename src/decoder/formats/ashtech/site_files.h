#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// The two text files of a recording. Either may be missing.
namespace decoder::ashtech {

/// What the surveyor noted about a site.
struct SiteEntry {
    std::string site;
    char spare = '\0';
    std::string point_code;
    double antenna_height = 0;  ///< m
    std::string point_info;
};

/// The newest entry of each site.
using SiteList = std::map<std::string, SiteEntry, std::less<>>;

/// It lives as long as the library, so one D file serves all the recordings of a campaign.
extern SiteList site_list;

/// Adds the entries of a D file.
void read_site_list(std::string_view path, SiteList& sites);

/// From an S file, in metres: the mean of the heights measured before and after the recording, or the larger one
/// when they disagree, as they do when only one was entered.
double read_antenna_height(std::string_view path);

}  // namespace decoder::ashtech
