#include "support/real_stations.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "support/scratch_folder.h"

namespace support {

std::vector<RealStation> real_stations() {
    const std::string folder = real_data("rinex");
    std::vector<RealStation> stations;
    if (folder.empty() || !std::filesystem::is_directory(folder)) return stations;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& observations = entry.path();
        std::string extension = observations.extension().string();
        if (extension.size() != 4 || std::tolower(static_cast<unsigned char>(extension.back())) != 'o') continue;
        std::filesystem::path navigation = observations;
        navigation.replace_extension(extension.replace(3, 1, extension.back() == 'o' ? "n" : "N"));
        if (std::filesystem::exists(navigation)) stations.push_back({observations, navigation});
    }
    std::ranges::sort(stations, {}, &RealStation::observations);
    return stations;
}

std::vector<int> seen_most(const std::vector<obs::ObsRecord>& epochs, std::size_t count) {
    std::map<int, int> seen;
    for (const obs::ObsRecord& epoch : epochs) {
        for (const obs::ObsSlot& slot : epoch.slots) ++seen[slot.satellite];
    }
    std::vector<std::pair<int, int>> by_count(seen.begin(), seen.end());
    std::ranges::stable_sort(by_count, std::greater{}, &std::pair<int, int>::second);
    std::vector<int> satellites;
    for (std::size_t i = 0; i < count && i < by_count.size(); ++i) satellites.push_back(by_count[i].first);
    return satellites;
}

}  // namespace support
