// Every decoder and the converter, through the exports, and the RINEX writer on what they produce.

#include <set>

#include "harness.h"
#include "recording.h"
#include "support/fake_host.h"
#include "support/obs_content.h"

namespace fuzz {
namespace {

/// Every file is either one that was there before, unharmed, or is listed as produced.
void check_folder(const Recording& recording, const support::FakeHost& host, const support::ScratchFolder& folder) {
    std::set<std::string> produced;
    for (const std::string& path : host.produced) {
        require(produced.insert(platform::to_upper(path.substr(path.starts_with("./") ? 2 : 0))).second,
                path + " was produced twice");
    }
    std::set<std::string> expected = produced;
    for (const Recording::File& file : recording.files) expected.insert(platform::to_upper(file.name));
    std::set<std::string> found;
    for (const std::string& name : folder.names()) found.insert(platform::to_upper(name));
    found.insert("ERROR.TMP");
    expected.insert("ERROR.TMP");
    for (const std::string& name : found) require(expected.contains(name), name + " was left behind");
    for (const std::string& name : expected) require(found.contains(name), name + " is missing");
    require(!produced.contains(platform::to_upper(recording.files.front().name)), "the input was replaced");
}

}  // namespace

void run(std::string_view input, const support::ScratchFolder& folder) {
    const Recording recording = Recording::unpack(input);
    if (recording.files.empty() || recording.filter == DT_OBS_TO_RINEX) return;
    for (const Recording::File& file : recording.files) folder.write(file.name, file.content);

    support::FakeHost host;
    host.option = recording.gap_seconds;
    host.data.site_mode = static_cast<std::uint8_t>(recording.site_mode);
    require(host.run(recording.files.front().name, static_cast<DEC_TYPE>(recording.filter)) == 0, "the run was ended");
    check_folder(recording, host, folder);
    // The dispatch reports a failed assertion as a read error. Only a Saab folder without epochs gives one on purpose.
    const bool read_error = !host.messages.empty() && host.messages.front() == "Error reading obs records\n";
    require(!read_error || support::detect(recording.files.front().name) == DT_SAAB_TOPO, "an exception ended the job");
    for (const double fraction : host.fractions) require(fraction >= 0 && fraction <= 1, "progress out of range");

    for (const std::string& path : host.produced_ending(".obs")) {
        const support::ObsContent content = support::read_obs(path);
        if (content.epochs.empty() || !content.header.validate()) continue;
        host.run(path, DT_OBS_TO_RINEX);
        require(host.produced.size() == 1, path + " gave no RINEX file");
    }
}

}  // namespace fuzz
