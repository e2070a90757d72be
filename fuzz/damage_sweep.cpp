// Changes single bytes at the start of each format's simulated recording and its companions, where the ephemerides
// and the records that date a recording stand, four ways each, and counts the recordings that the change costs.
// One damaged byte may cost the epochs that the format's fidelity allows, but never the recording, and no epoch may
// come out at another time. The positions follow from a fixed seed, so that a count can be compared between builds.
// usage: damage_sweep [POSITIONS [FORMAT...]] >/dev/null    default: 400 positions of every format; the counts go to
// standard error, away from what decoders print

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "io/text_reader.h"
#include "support/fake_host.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

/// Ephemerides stand in the first records of a recording, or in a companion of their own.
constexpr std::size_t kDamagedSpan = 4000;  // bytes of each file
constexpr unsigned kSeed = 20;
constexpr int kShownLosses = 5;

struct Change {
    const char* name;
    char (*apply)(char byte, std::mt19937& random);
};

const Change kChanges[] = {
    {"top bit", [](char byte, std::mt19937&) { return static_cast<char>(byte ^ '\x80'); }},
    {"low bit", [](char byte, std::mt19937&) { return static_cast<char>(byte ^ 1); }},
    {"line feed", [](char, std::mt19937&) { return '\n'; }},
    {"hex digit", [](char, std::mt19937& random) { return "0123456789ABCDEF"[random() % 16]; }},
};

struct Files {
    std::string input;
    std::vector<std::pair<std::string, std::string>> contents;  ///< name and bytes of each file, the input first
};

/// Puts the files back as they are given, and removes what an earlier run produced.
void restore(const support::ScratchFolder& folder, const Files& files) {
    for (const std::string& name : folder.names()) std::filesystem::remove(folder.path(name));
    for (const auto& [name, content] : files.contents) folder.write(name, content);
}

/// The times of the epochs of the one ".obs" file that a decode gives; none when it gives no such file.
std::optional<std::vector<double>> decoded_times(const support::Format& format, const Files& files,
                                                 const support::ScratchFolder& folder) {
    restore(folder, files);
    support::FakeHost host;
    host.run(files.input, format.filter);
    const std::vector<std::string> produced = host.produced_ending(".obs");
    if (produced.size() != 1) return std::nullopt;
    return support::read_obs(produced.front()).times();
}

struct Tally {
    int tried = 0;
    int lost = 0;   ///< recordings that gave no ".obs" file, or lost more epochs than one damage may cost
    int moved = 0;  ///< recordings with an epoch at a time that the intact one does not have
};

Tally sweep(const support::Format& format, int positions) {
    const support::ScratchFolder folder;
    const support::Sky sky = format.sky({.interval = 30, .epochs = 40});
    Files intact{std::filesystem::path(format.write(sky, folder.path())).filename().string(), {}};
    intact.contents.emplace_back(intact.input, support::read_file(intact.input));
    for (const std::string& name : folder.names()) {
        if (name != intact.input) intact.contents.emplace_back(name, support::read_file(name));
    }
    const std::optional<std::vector<double>> times = decoded_times(format, intact, folder);
    if (!times) throw std::runtime_error(format.name + ": the intact recording gives no .obs file");
    const std::set<double> known(times->begin(), times->end());
    const std::size_t fewest = times->size() - std::min<std::size_t>(times->size(), format.fidelity.epochs_per_damage);

    std::mt19937 random(kSeed);
    Tally tally;
    for (int i = 0; i < positions; ++i) {
        const std::size_t file = random() % intact.contents.size();
        const std::string& bytes = intact.contents[file].second;
        const std::size_t offset = random() % std::min(bytes.size(), kDamagedSpan);
        for (const Change& change : kChanges) {
            Files damaged = intact;
            char& byte = damaged.contents[file].second[offset];
            byte = change.apply(byte, random);
            if (byte == bytes[offset]) continue;
            ++tally.tried;
            const std::optional<std::vector<double>> found = decoded_times(format, damaged, folder);
            if (!found || found->size() < fewest) {
                if (++tally.lost <= kShownLosses) {
                    std::fprintf(stderr, "  %s: %s at byte %zu of %s\n", format.name.c_str(), change.name, offset,
                                 intact.contents[file].first.c_str());
                }
            } else if (std::ranges::any_of(*found, [&](double time) { return !known.contains(time); })) {
                ++tally.moved;
            }
        }
    }
    return tally;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const int positions = words.empty() ? 400 : io::to_int(words[0]);
    const std::set<std::string> chosen(words.size() > 1 ? words.begin() + 1 : words.end(), words.end());
    Tally all;
    for (const support::Format& format : support::formats()) {
        if (!chosen.empty() && !chosen.contains(format.name)) continue;
        const Tally tally = sweep(format, positions);
        std::fprintf(stderr, "%-28s %6d changed, %4d lost, %4d moved\n", format.name.c_str(), tally.tried, tally.lost,
                     tally.moved);
        all.tried += tally.tried;
        all.lost += tally.lost;
        all.moved += tally.moved;
    }
    std::fprintf(stderr, "%-28s %6d changed, %4d lost, %4d moved\n", "all", all.tried, all.lost, all.moved);
    return all.lost == 0 ? 0 : 1;
}
