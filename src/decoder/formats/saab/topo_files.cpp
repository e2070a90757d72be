#include "decoder/formats/saab/topo_files.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "decoder/formats/saab/topo_records.h"
#include "decoder/toolkit/saab_files.h"
#include "obs/calendar.h"
#include "platform/directory.h"

namespace decoder::saab {
namespace {

constexpr int kJustAfterWeek = 604805;  // s

bool is_of_survey(int week, int survey_week) {
    const bool is_plausible = survey_week >= 700 && survey_week <= 3000;
    return !is_plausible || week == survey_week || week == survey_week + 1;
}

/// The week at whose end the survey was under way, if there is one.
std::optional<int> outrun_week(const std::vector<DataFile>& files) {
    for (const DataFile& file : files) {
        if (file.week != files.front().week) return std::min(file.week, files.front().week);
    }
    for (const DataFile& file : files) {
        if (file.seconds > obs::kSecondsPerWeek - obs::kSecondsPerDay) return file.week;
    }
    return std::nullopt;
}

}  // namespace

std::vector<DataFile> list_data_files(const std::string& directory, int survey_week) {
    std::vector<DataFile> files;
    for (const platform::DirectoryEntry& entry : platform::list_files(directory + "*.*")) {
        const std::optional<SaabFileName> name = parse_saab_file_name(entry.name);
        if (!name || name->has_suffix || io::contains(entry.name, kSaabHeaderFile)) continue;
        if (name->seconds < 0 || name->seconds >= kSecondsLimit || !is_of_survey(name->week, survey_week)) continue;
        files.push_back({entry.path, entry.size, name->week, name->seconds});
    }

    // The file that is begun as a week ends is named by second 0 and still by the old week.
    const std::optional<int> old_week = outrun_week(files);
    for (DataFile& file : files) {
        if (file.week == old_week && file.seconds == 0) file.seconds = kJustAfterWeek;
    }
    std::stable_sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) {
        return std::pair(a.week, a.seconds) < std::pair(b.week, b.seconds);
    });
    return files;
}

}  // namespace decoder::saab
