// Changes every byte of every ephemeris record of each format's simulated recording, or of its companion file, four
// ways each, and counts what the change costs. One damaged ephemeris may cost its satellite and the epochs that the
// format's fidelity allows, but never the recording, an epoch's time or the position.
// A record is found where the recording differs from one written without it, so no format's layout is needed here.
// usage: damage_sweep [FORMAT...] >/dev/null    default: every format; the counts go to standard error, away from
// what decoders print. Exits 1 when a recording is lost, thins beyond its fidelity or has an epoch moved; a position
// pulled off is counted and told, as one wrong orbit among few satellites can still do that.
//        damage_sweep --formats                 the names of the formats, one a line

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "support/fake_host.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

constexpr int kShownFaults = 5;  // of each kind and format

struct Change {
    const char* name;
    char (*apply)(char byte);
};

const Change kChanges[] = {
    {"top bit", [](char byte) { return static_cast<char>(byte ^ '\x80'); }},
    {"low bit", [](char byte) { return static_cast<char>(byte ^ 1); }},
    {"line feed", [](char) { return '\n'; }},
    {"digit F", [](char) { return 'F'; }},
};

/// A recording and its companions: the name and bytes of each file, the input first.
using Files = std::vector<std::pair<std::string, std::string>>;

Files written(const support::Format& format, const support::Scenario& scenario) {
    const support::ScratchFolder folder;
    const std::string input = std::filesystem::path(format.write(format.sky(scenario), folder.path())).filename();
    Files files{{input, support::read_file(input)}};
    for (const std::string& name : folder.names()) {
        if (name != input) files.emplace_back(name, support::read_file(name));
    }
    return files;
}

/// Where `intact` differs from `without`, a copy that lacks a run of its bytes or has others in their place, as
/// [begin, end). Where the run that it lacks could have stood at several places, all of them count.
std::pair<std::size_t, std::size_t> differing_span(std::string_view intact, std::string_view without) {
    const std::size_t shorter = std::min(intact.size(), without.size());
    const std::size_t lacking = intact.size() - shorter;
    std::size_t prefix = 0;
    while (prefix < shorter && intact[prefix] == without[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter && intact[intact.size() - 1 - suffix] == without[without.size() - 1 - suffix]) ++suffix;
    if (prefix + suffix < shorter) return {prefix, intact.size() - suffix};
    return lacking == 0 ? std::pair<std::size_t, std::size_t>{} : std::pair{shorter - suffix, prefix + lacking};
}

struct EphemerisBytes {
    int records = 0;                                       ///< that the recording holds
    std::set<std::pair<std::size_t, std::size_t>> places;  ///< the file's place in `intact`, and the offset in it
};

/// The bytes of every ephemeris record.
EphemerisBytes ephemeris_bytes(const support::Format& format, support::Scenario scenario, const Files& intact) {
    EphemerisBytes bytes;
    const std::size_t issues = format.sky(scenario).orbits().size();
    for (std::size_t issue = 0; issue < issues; ++issue) {
        scenario.withheld_orbit = static_cast<int>(issue);
        const Files without = written(format, scenario);
        const std::size_t before = bytes.places.size();
        for (std::size_t file = 0; file < intact.size(); ++file) {
            const auto same_name = [&](const auto& other) { return other.first == intact[file].first; };
            const auto other = std::ranges::find_if(without, same_name);
            const auto [begin, end] = differing_span(intact[file].second, other == without.end() ? "" : other->second);
            for (std::size_t offset = begin; offset < end; ++offset) bytes.places.emplace(file, offset);
        }
        if (bytes.places.size() > before) ++bytes.records;
    }
    return bytes;
}

/// What a decode gives: nothing when it gives not exactly one ".obs" file.
std::optional<support::ObsContent> decoded(const support::Format& format, const support::ScratchFolder& folder,
                                           const Files& files) {
    for (const std::string& name : folder.names()) std::filesystem::remove(folder.path(name));
    for (const auto& [name, content] : files) folder.write(name, content);
    support::FakeHost host;
    host.run(files.front().first, format.filter);
    const std::vector<std::string> produced = host.produced_ending(".obs");
    if (produced.size() != 1) return std::nullopt;
    return support::read_obs(produced.front());
}

struct Tally {
    int records = 0;
    int tried = 0;
    int lost = 0;       ///< recordings that gave no epoch
    int thinned = 0;    ///< recordings that lost more epochs than one damage may cost
    int moved = 0;      ///< recordings with an epoch farther from every time of the intact one than the fidelity
    int misplaced = 0;  ///< recordings whose position lies farther from the truth than the format's fidelity

    Tally& operator+=(const Tally& other) {
        records += other.records;
        tried += other.tried;
        lost += other.lost;
        thinned += other.thinned;
        moved += other.moved;
        misplaced += other.misplaced;
        return *this;
    }
};

/// Counts one more fault of a kind, and tells the first few.
void count(int& tally, const char* kind, const support::Format& format, const Change& change, std::size_t offset,
           const std::string& file) {
    if (++tally <= kShownFaults) {
        std::fprintf(stderr, "  %s %s: %s at byte %zu of %s\n", format.name.c_str(), kind, change.name, offset,
                     file.c_str());
    }
}

Tally sweep(const support::Format& format) {
    const support::Scenario scenario{.interval = 30, .epochs = 40};
    const support::Sky sky = format.sky(scenario);
    const Files intact = written(format, scenario);
    const support::ScratchFolder folder;
    const std::optional<support::ObsContent> truth = decoded(format, folder, intact);
    if (!truth) throw std::runtime_error(format.name + ": the intact recording gives no .obs file");
    std::vector<double> times = truth->times();
    std::ranges::sort(times);
    const auto is_known = [&](double time) {
        const auto after = std::ranges::lower_bound(times, time);
        const auto near = [&](auto at) { return std::abs(*at - time) <= format.fidelity.time_s; };
        return (after != times.end() && near(after)) || (after != times.begin() && near(after - 1));
    };
    const std::size_t fewest = times.size() - std::min<std::size_t>(times.size(), format.fidelity.epochs_per_damage);
    const auto is_misplaced = [&](const support::ObsContent& obs) {
        return format.fidelity.position_m &&
               obs::distance(obs.header.position, sky.position()) > *format.fidelity.position_m;
    };
    if (is_misplaced(*truth)) throw std::runtime_error(format.name + ": the intact recording is misplaced");

    const EphemerisBytes ephemerides = ephemeris_bytes(format, scenario, intact);
    Tally tally{.records = ephemerides.records};
    for (const auto& [file, offset] : ephemerides.places) {
        const std::string& name = intact[file].first;
        for (const Change& change : kChanges) {
            Files damaged = intact;
            char& byte = damaged[file].second[offset];
            byte = change.apply(byte);
            if (byte == intact[file].second[offset]) continue;
            ++tally.tried;
            const std::optional<support::ObsContent> found = decoded(format, folder, damaged);
            const std::vector<double> found_times = found ? found->times() : std::vector<double>{};
            if (found_times.empty()) {
                count(tally.lost, "lost", format, change, offset, name);
                continue;
            }
            if (found_times.size() < fewest) count(tally.thinned, "thinned", format, change, offset, name);
            if (!std::ranges::all_of(found_times, is_known)) {
                count(tally.moved, "moved", format, change, offset, name);
            }
            if (is_misplaced(*found)) count(tally.misplaced, "misplaced", format, change, offset, name);
        }
    }
    return tally;
}

void print(const std::string& name, const Tally& tally) {
    std::fprintf(stderr, "%-28s %4d records %6d changed %4d lost %4d thinned %4d moved %4d misplaced\n", name.c_str(),
                 tally.records, tally.tried, tally.lost, tally.thinned, tally.moved, tally.misplaced);
}

}  // namespace

int main(int argc, char** argv) {
    const std::set<std::string> chosen(argv + 1, argv + argc);
    if (chosen.contains("--formats")) {
        for (const support::Format& format : support::formats()) std::puts(format.name.c_str());
        return 0;
    }
    Tally all;
    for (const support::Format& format : support::formats()) {
        if (!chosen.empty() && !chosen.contains(format.name)) continue;
        const Tally tally = sweep(format);
        print(format.name, tally);
        all += tally;
    }
    print("all", all);
    return all.lost + all.thinned + all.moved == 0 ? 0 : 1;
}
