/*
 * Gives finished temporary files their final names in the folder of the input. finish_outputs
 * leads: it closes the observation file, decides by size or rule whether to keep it, finds one
 * name for the whole set and publishes the companions before the observations. Unless the input's
 * own name is wanted and usable, the name is made of the point, the day of the year and a session
 * letter that counts up until nothing is in the way.
 */
#include "decoder/toolkit/output_name.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <utility>

#include "decoder/toolkit/nav_writer.h"
#include "decoder/toolkit/paths.h"
#include "io/text.h"
#include "obs/calendar.h"
#include "obs/point_database.h"
#include "platform/directory.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/system_reason.h"

namespace decoder {
namespace {

// Files of at most these sizes hold little more than a header.
constexpr std::int64_t kEmptyObservationSize = 1000;
constexpr std::int64_t kEmptyCompanionSize = 400;

constexpr std::size_t kPointPartLength = 4;
// The order must match the array of files in publish_companions, where the letter at i goes with
// the file at i.
constexpr std::string_view kCompanionLetters = "NDMA";

obs::DateTime first_date(const obs::OBSERVATION_HEADER& header) {
    return obs::gps_time_to_date(header.start, static_cast<std::uint16_t>(header.gps_week));
}

std::string companion_extension(const obs::OBSERVATION_HEADER& header, char letter) {
    // A file of 2005 gets "05N" for its navigation. The remainder of a negative year is negative,
    // hence abs.
    return platform::format("%02d%c", std::abs(first_date(header).year % 100), letter);
}

/// Counts the session letter up, and when the letters run out the last two digits of the day as letters too.
bool advance_session(std::string& name) {
    // Works from the last character down to the second digit of the day; the first digit stays.
    // "ABCD123A" becomes "ABCD123B", "ABCD123Z" becomes "ABCD12AA", and "ABCD12ZZ" becomes
    // "ABCD1AAA". After "ABCD1ZZZ" there is no further name, and the result is false.
    for (std::size_t i = name.size(); i-- > kPointPartLength + 1;) {
        const char previous = std::exchange(name[i], 'A');
        if (previous == 'Z') continue;
        if (!platform::is_digit(previous)) name[i] = static_cast<char>(previous + 1);
        return true;
    }
    return false;
}

std::string observation_name(std::string name, NameMode mode) {
    // "ABCD123A" becomes "AB__123A".
    if (mode == NameMode::kShortPoint) name[2] = name[3] = '_';
    return name;
}

}  // namespace

platform::PendingFile create_temporary(std::string_view input_path, std::string_view name,
                                       DecodeResult when_not_created) {
    const std::string path = platform::folder_of(input_path).append(name).append(".TMP");
    auto file = platform::PendingFile::create(path);
    if (!file) throw Failure(when_not_created, path + ": " + platform::system_reason());
    return std::move(*file);
}

platform::PendingFile create_navigation(std::string_view input_path, std::string_view name, std::string_view program) {
    platform::PendingFile file = create_temporary(input_path, name, DEC_ERR_CREATE_EPHEMERIS);
    // The result is not looked at here: the stream remembers a failed write, and closing the file
    // tells of it.
    DecoderTools::write_rinex_nav_header(file.stream(), program);
    return file;
}

std::string publish(DecodeRun& run, platform::PendingFile& file, const std::string& final_path) {
    std::string path = file.publish(final_path);
    if (path.empty()) throw Failure(DEC_ERR_WRITE_OBS);
    // Listed only once the file has its final path, so a failed publish leaves no entry in the
    // run.
    run.add_produced(path);
    return path;
}

std::string OutputName::point_part(const obs::OBSERVATION_HEADER& header) const {
    const auto printable = [](std::string_view text) {
        std::string name = obs::pad_point_name(text.substr(0, obs::kPointNameLength));
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !platform::is_graphic(c); }, '_');
        return name;
    };
    std::string name = printable(header.long_point_number.view());
    // A header without a point number falls back on the name of the input file.
    if (name == obs::pad_point_name("")) name = printable(DecoderTools::split_path(input_path_).name);

    // Leading underscores are skipped, so "__AB12" gives "AB12". In a name of nothing else the
    // search gives npos, at which substr would throw; min makes it 4.
    std::string part = name.substr(std::min(name.find_first_not_of('_'), kPointPartLength), kPointPartLength);
    // Must come before the replacement below, which would turn the question marks into
    // underscores.
    if (part == "????") return "ROV_";
    // The name comes from the raw file and must not steer the path.
    std::replace_if(
        part.begin(), part.end(),
        [](char c) {
            return io::contains("/\\:.*?", {&c, 1});
        },
        '_');
    return part;
}

std::string OutputName::path_of(std::string_view name, std::string_view extension) const {
    return platform::folder_of(input_path_).append(name).append(".").append(extension);
}

bool OutputName::would_replace_protected(const std::string& name, const obs::OBSERVATION_HEADER& header) const {
    // Tries all four letters, whether or not the set has such companions.
    return std::any_of(kCompanionLetters.begin(), kCompanionLetters.end(), [&](char letter) {
        return run_.is_protected(path_of(name, companion_extension(header, letter)));
    });
}

std::string OutputName::make_obs_name(const obs::OBSERVATION_HEADER& header, NameMode mode) const {
    if (mode == NameMode::kInputName) {
        std::string name = DecoderTools::split_path(input_path_).name;
        std::replace(name.begin(), name.end(), '?', '_');
        // An empty or protected name falls through to a session name. An existing file of this
        // name is not looked for.
        if (!name.empty() && !run_.is_protected(path_of(name, "OBS"))) return name;
    }

    const std::string point = point_part(header);
    std::set<std::string> taken{platform::to_upper(reserved_) + ".OBS"};
    // Only two characters of the point are searched for, because a short name keeps no more: "AB*"
    // finds both "ABCD123A" and "AB__123A". Names are compared in upper case, so case does not
    // make them differ.
    for (const auto& entry : platform::list_entries(path_of(point.substr(0, 2) + '*', "obs"))) {
        taken.insert(platform::to_upper(entry.name));
    }
    const auto is_taken = [&](const std::string& name) { return taken.contains(platform::to_upper(name) + ".OBS"); };

    std::string name = point + platform::format("%03dA", obs::day_of_year(first_date(header)));
    // The companions take the full name and the observation file perhaps the short one, so both
    // forms are tested.
    while (is_taken(name) || is_taken(observation_name(name, mode)) || would_replace_protected(name, header)) {
        if (!advance_session(name)) throw Failure(DEC_ERR_CREATE_OBS);
    }
    return name;
}

void OutputName::publish_companions(const std::string& name, const obs::OBSERVATION_HEADER& header,
                                    const Companions& companions) const {
    const std::array files{companions.navigation, companions.extra, companions.meteo, companions.almanac};
    const auto close = [](platform::PendingFile* file) { return file == nullptr || file->close(); };
    // All files are closed before the first is published, so a failed close leaves no companion
    // under a final name.
    if (!std::all_of(files.begin(), files.end(), close)) throw Failure(DEC_ERR_WRITE_OBS);

    for (std::size_t i = 0; i < files.size(); ++i) {
        // A companion of 400 bytes is passed over, one of 401 is published.
        if (files[i] == nullptr || files[i]->size() <= kEmptyCompanionSize) continue;
        publish(run_, *files[i], path_of(name, companion_extension(header, kCompanionLetters[i])));
    }
}

std::string OutputName::finish_outputs(const obs::OBSERVATION_HEADER& header, platform::PendingFile* observations,
                                       const Companions& companions, NameMode mode, ShortFile short_file) const {
    if (observations != nullptr && !observations->close()) throw Failure(DEC_ERR_WRITE_OBS);
    // Without kKeep, 1000 bytes are too few and 1001 are enough.
    const bool is_kept =
        observations != nullptr && (short_file == ShortFile::kKeep || observations->size() > kEmptyObservationSize);
    // Asked only of a file that is kept. When it is dropped, its header still names the
    // companions, which are published all the same, and the caller gets an empty path.
    if (is_kept) require_readable(header, missing);
    const std::string name = make_obs_name(header, mode);
    publish_companions(name, header, companions);
    if (!is_kept) return {};
    return publish(run_, *observations, path_of(observation_name(name, mode), "OBS"));
}

}  // namespace decoder
