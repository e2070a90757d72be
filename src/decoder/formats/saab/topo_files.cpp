#include "decoder/formats/saab/topo_files.h"

#include <algorithm>
#include <utility>

#include "decoder/formats/saab/topo_records.h"
#include "decoder/toolkit/saab_files.h"
#include "obs/calendar.h"
#include "platform/directory.h"

namespace decoder::saab {
namespace {

constexpr int kJustAfterWeek = 604805;  // s

bool is_of_survey(const DataFile& file, int week) {
    return file.week == week || file.week == week + 1;
}

/// The week at whose end the survey was under way. Only a file of the next week shows that: within one week, second 0
/// is where the week begins, however late its last file starts.
std::optional<int> outrun_week(const std::vector<DataFile>& files) {
    for (const DataFile& file : files) {
        if (file.week != files.front().week) return std::min(file.week, files.front().week);
    }
    return std::nullopt;
}

/// The first week of the survey whose ephemerides are of `week`: the week before where its files run on into the
/// earliest file of `week`, as a survey across the end of a week does, however its ephemerides were recorded; the
/// week after where no file is of `week`, as where the survey begins as a week does.
int first_week(const std::vector<DataFile>& files, int week) {
    const auto of_week = [&files](int wanted) {
        std::optional<double> earliest;
        for (const DataFile& file : files) {
            if (file.week == wanted && (!earliest || file.seconds < *earliest)) earliest = file.seconds;
        }
        return earliest;
    };
    const std::optional<double> earliest = of_week(week);
    // Orbits of the end of a week come before a survey that begins with the next.
    if (!earliest) return of_week(week + 1) ? week + 1 : week;
    const bool runs_on = std::any_of(files.begin(), files.end(), [&](const DataFile& file) {
        return file.week == week - 1 && *earliest + obs::kSecondsPerWeek - file.seconds < obs::kHalfWeek;
    });
    return runs_on ? week - 1 : week;
}

}  // namespace

std::vector<DataFile> list_data_files(const std::string& directory) {
    std::vector<DataFile> files;
    for (const platform::DirectoryEntry& entry : platform::list_files(directory + "*.*")) {
        const std::optional<SaabFileName> name = parse_saab_file_name(entry.name);
        if (!name || name->has_suffix || io::contains(entry.name, kSaabHeaderFile)) continue;
        if (name->seconds < 0 || name->seconds >= kSecondsLimit) continue;
        files.push_back({entry.path, entry.size, name->week, name->seconds});
    }
    return files;
}

std::optional<int> survey_week(const std::vector<WeekCount>& weeks, const std::vector<DataFile>& files) {
    std::optional<int> lone_week;
    for (const WeekCount& count : weeks) {
        const auto bears_out = [&count](const DataFile& file) { return is_of_survey(file, count.week); };
        if (std::none_of(files.begin(), files.end(), bears_out)) continue;
        if (count.ephemerides > 1) return count.week;
        if (!lone_week) lone_week = count.week;
    }
    return lone_week;
}

DataFileSelection select_data_files(std::vector<DataFile> files, std::optional<int> week) {
    DataFileSelection selection;
    if (week && is_plausible_week(*week)) {
        selection.first_week = first_week(files, *week);
        const auto of_survey = [&](const DataFile& file) { return is_of_survey(file, selection.first_week); };
        const auto others = std::stable_partition(files.begin(), files.end(), of_survey);
        selection.left_out.assign(others, files.end());
        files.erase(others, files.end());
    }

    // The file that is begun as a week ends is named by second 0 and still by the old week.
    const std::optional<int> old_week = outrun_week(files);
    for (DataFile& file : files) {
        if (file.week == old_week && file.seconds == 0) file.seconds = kJustAfterWeek;
    }
    std::stable_sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) {
        return std::pair(a.week, a.seconds) < std::pair(b.week, b.seconds);
    });
    selection.taken = std::move(files);
    return selection;
}

}  // namespace decoder::saab
