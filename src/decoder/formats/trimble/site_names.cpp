#include "decoder/formats/trimble/site_names.h"

#include <algorithm>
#include <set>
#include <utility>

#include "io/text.h"
#include "obs/point_database.h"

namespace decoder::trimble {
namespace {

constexpr std::string_view kRover = "ROVER";

/// Other names may repeat, so only those of rovers are kept.
std::set<std::string> used_site_names;

/// False when the last three letters have run out.
bool advance(std::string& name) {
    for (std::size_t i = name.size(); i-- > kRover.size();) {
        const char previous = std::exchange(name[i], 'A');
        if (previous == 'Z') continue;
        if (previous >= 'A' && previous < 'Z') name[i] = static_cast<char>(previous + 1);
        return true;
    }
    return false;
}

}  // namespace

std::string make_site_name(std::string_view text) {
    std::string name(text.substr(0, obs::kPointNameLength));
    name.erase(0, name.find_first_not_of('0'));
    std::erase_if(name, [](char c) { return c == ' ' || c == '_'; });
    return obs::pad_point_name(name);
}

std::string site_code(std::string_view name) {
    constexpr std::size_t kLength = 4;
    const std::size_t end = name.find_last_not_of("_ ") + 1;  // 0 for a name of nothing but filling
    return std::string(name.substr(std::max(end, kLength) - kLength, kLength));
}

std::string claim_site_name(std::string_view name) {
    std::string unique = obs::pad_point_name(name);
    if (!io::contains(unique, kRover)) return unique;
    while (!used_site_names.insert(unique).second && advance(unique)) {
    }
    return unique;
}

}  // namespace decoder::trimble
