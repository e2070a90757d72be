// Writes the inputs that the fuzzers start from, as FOLDER/<target>/<corpus>/<seed>.

#include <filesystem>
#include <fstream>

#include "obs/obs_writer.h"
#include "platform/file.h"
#include "platform/path.h"
#include "recording.h"
#include "support/fake_host.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/packing.h"
#include "support/rinex_text.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

void save(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

/// The formats of one family, whose names begin alike, share a corpus.
void save_recordings(const fs::path& root, const support::Format& format) {
    const std::string family = format.name.substr(0, format.name.find('_'));
    for (const double start : {388800, 604770}) {
        const support::ScratchFolder folder;
        const support::Sky sky = format.sky({.start = start, .interval = 6, .epochs = 10, .channels = 5});
        const std::string input(platform::file_name(format.write(sky, folder.path())));

        fuzz::Recording recording{
            .filter = format.filter, .gap_seconds = 60, .files = {{input, support::read_file(input)}}};
        for (const std::string& name : folder.names()) {
            if (name != input) recording.files.push_back({name, support::read_file(name)});
        }
        const std::string seed = format.name + '_' + std::to_string(static_cast<int>(start));
        save(root / "decode" / family / seed, recording.pack());
        recording.files = {{input, recording.files.front().content.substr(0, 2000)}};
        save(root / "detect/detect" / format.name, recording.pack());

        support::FakeHost host;
        host.run(input, format.filter);
        for (const std::string& path : host.produced_ending("N"))
            save(root / "navigation/navigation" / format.name, support::read_file(path));
        for (const std::string& path : host.produced_ending(".obs"))
            save(root / "obs/obs" / format.name, support::read_file(path));
    }
}

/// Trimble recordings whose "eph" file dates every block in week 3e9, with a clock at the start of a week.
void save_wild_trimble_weeks(const fs::path& root) {
    constexpr std::size_t kFirstBlock = 4;  // behind the file's head
    constexpr std::size_t kBlockSize = 336;
    constexpr std::size_t kTocOffset = 32;  // behind the week and two other doubles
    const support::Format& format = support::format_named("trimble_satellites");
    for (const double toc : {0, 3600}) {
        const support::ScratchFolder folder;
        const std::string input(platform::file_name(format.write(format.sky({.epochs = 10}), folder.path())));
        fuzz::Recording recording{.filter = format.filter, .files = {{input, support::read_file(input)}}};
        for (const std::string& name : folder.names()) {
            if (name == input) continue;
            std::string content = support::read_file(name);
            if (platform::ends_with_ignoring_case(name, ".eph")) {
                const std::string fields = support::Packer().le<double>(3e9).at(kTocOffset).le<double>(toc).bytes();
                for (std::size_t block = kFirstBlock; block + kBlockSize <= content.size(); block += kBlockSize)
                    content.replace(block, fields.size(), fields);
            }
            recording.files.push_back({name, content});
        }
        save(root / "decode/trimble" / ("week_3e9_toc_" + std::to_string(static_cast<int>(toc))), recording.pack());
    }
}

std::string rinex_with_events() {
    using namespace support::rinex;
    const std::string site =
        line("NEXT", "MARKER NAME") + line("  4000001.0000   300000.0000  4900000.0000", "APPROX POSITION XYZ");
    const std::string text = header() + epochs(0, 4) + epoch_line(100, 2, 0) + epoch_line(150, 3, 2) + site +
                             epoch_line(151, 5, 0) + epochs(180, 4) + epoch_line(300, 6, 1, "R01") + values({1, 1}) +
                             epoch_line(600, 3, 2) + site + epoch_line(600, 4, 1) +
                             line("     6    L2    L1    P2    C1    D1    L1", "# / TYPES OF OBSERV") +
                             epoch_line(630, 0, 1, "G01") + values({1, 2, 3, 4, 5}) + values({6});
    return fuzz::Recording{.filter = DT_ANY, .files = {{"in.99o", text}}}.pack();
}

std::string obs_with_every_event() {
    const support::ScratchFolder folder;
    const platform::File file = platform::open_file("in.obs", platform::OpenMode::kWrite);
    obs::OBSERVATION_HEADER header = support::sample_header();
    obs::ObsWriter writer(file.get());
    obs::EventRecord event;
    event.comment = "note";
    for (int kind = 0; kind <= obs::EVENT_NEW_POINT; ++kind) {
        event.event_type = static_cast<obs::EventType>(kind);
        event.ref_time = 100 + kind;
        writer.write(event);
        writer.write(support::sample_epoch(header, event.ref_time, {1, 40}));
        writer.write(obs::NavRecord());
    }
    return writer.finish(header) ? support::read_file("in.obs") : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = fs::absolute(argv[1]);
    for (const support::Format& format : support::formats()) save_recordings(root, format);
    save_wild_trimble_weeks(root);
    save(root / "decode/rinex/events", rinex_with_events());
    save(root / "obs/obs/events", obs_with_every_event());
    save(root / "options/options/all",
         "-n 0x1f /list[2]=-7 -x[1] 2.5e3 -s=\"a \"\"b\"\"\" -n- word @args\n-? /tmp/a path\n");
}
