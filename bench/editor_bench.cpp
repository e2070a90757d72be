// The editor on a day of 1 Hz data. `reads` is the time of an operation divided by that of one plain read of all the
// file's records through the library. Times are processor times, which leave out a save's wait for the disk.
// usage: editor_bench [GOOGLE BENCHMARK OPTION...] [FILE.obs]

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include "editor/views/observation_view.h"
#include "obs/obs_writer.h"
#include "platform/format.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

using editor::CObsFile;

constexpr int kRepetitions = 9;
constexpr const char* kDay = "day.obs";
constexpr const char* kQuarter = "quarter.obs";

void require(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("cannot ") + what);
}

/// 86,400 epochs of seven or eight satellites: 675,000 rows.
void make_day() {
    const platform::File file = platform::open_file(kDay, platform::OpenMode::kWrite);
    obs::OBSERVATION_HEADER header = support::sample_header();
    obs::ObsWriter writer(file.get());
    for (int second = 0; second < 86400; ++second) {
        std::vector<int> satellites(second % 16 < 13 ? 8 : 7);
        std::iota(satellites.begin(), satellites.end(), 1 + second / 3600);
        writer.write(support::sample_epoch(header, 86400 + second, satellites));
    }
    require(writer.finish(header), "write the day");
}

void make_quarter() {
    CObsFile day(kDay);
    require(day.Open(), "open the day");
    day.SetEpochsDeleted({day.Index().rows() / 4, day.Index().rows()}, true);
    require(day.Save(kQuarter), "write a quarter of the day");
}

/// The shortest of several runs; `prepare` comes before each and does not count.
double seconds_of(
    const std::function<void()>& operation, const std::function<void()>& prepare = [] {}) {
    double best = HUGE_VAL;
    for (int i = 0; i < kRepetitions; ++i) {
        prepare();
        const std::clock_t begin = std::clock();
        operation();
        best = std::min(best, static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC);
    }
    return best;
}

double plain_read_seconds() {
    return seconds_of([] {
        obs::ObsRawFile raw;
        const platform::File file = raw.open(kDay, true);
        obs::ObsRecord epoch(raw.header);
        obs::NavRecord position;
        obs::EventRecord event;
        while (raw.read_record(file.get(), epoch, position, event) != obs::RecordKind::kNone) continue;
    });
}

void report(benchmark::State& state, const char* name, double value, double target) {
    state.counters[name] = value;
    state.SetLabel(platform::format("target: %s <= %g%s", name, target, value <= target ? "" : "  MISSED"));
}

void report_reads(benchmark::State& state, double target, const std::function<double()>& measure) {
    for ([[maybe_unused]] auto once : state) {
        const double seconds = measure();
        state.SetIterationTime(seconds);
        report(state, "reads", seconds / plain_read_seconds(), target);
    }
}

double open_seconds(const char* path) {
    return seconds_of([path] { require(CObsFile(path).Open(), "open"); });
}

/// In place, so that indexing the new file counts too.
double save_seconds(const char* path) {
    CObsFile file(path);
    require(file.Open(), "open");
    return seconds_of([&] { require(file.Save(), "save"); });
}

/// The time for a row of the day, divided by that for a row of its first quarter: 1 is linear, 4 quadratic.
void growth(benchmark::State& state, double (*measure)(const char*)) {
    for ([[maybe_unused]] auto once : state) {
        const double seconds = measure(kDay);
        state.SetIterationTime(seconds);
        report(state, "growth", seconds / (4 * measure(kQuarter)), 1.5);
    }
}

void index_size(benchmark::State& state) {
    CObsFile file(kDay);
    for ([[maybe_unused]] auto once : state) state.SetIterationTime(seconds_of([&] { require(file.Open(), "open"); }));
    const auto rows = static_cast<double>(file.Index().rows());
    state.counters["rows"] = rows;
    report(state, "bytes_a_row", static_cast<double>(file.Index().bytes()) / rows, 16);
}

/// The observation view of the day, on a screen.
struct Screen {
    Screen() {
        require(file.Open(), "open");
        view.OnInitialUpdate();
        view.resize(1600, 1000);
        view.show();
        paint();
    }

    static void paint() { QApplication::processEvents(); }

    void scroll_to(double fraction) {
        QScrollBar& bar = *view.Grid().verticalScrollBar();
        bar.setValue(static_cast<int>(fraction * bar.maximum()));
        paint();
    }

    CObsFile file{kDay};
    editor::CObsRecView view{file};
};

double first_page_seconds() {
    Screen screen;
    return seconds_of([&] {
        editor::CObsRecView view(screen.file);
        view.OnInitialUpdate();
        view.resize(screen.view.size());
        view.show();
        Screen::paint();
    });
}

double slowest_page_seconds() {
    Screen screen;
    double slowest = 0;
    for (const double fraction : {0.1, 0.5, 1.0}) {
        const auto go_away = [&] {
            screen.scroll_to(0);
            screen.view.Grid().SetCommandCode(editor::CSpreadSheet::kRequery);
        };
        slowest = std::max(slowest, seconds_of([&] { screen.scroll_to(fraction); }, go_away));
    }
    return slowest;
}

double filter_seconds() {
    Screen screen;
    const auto filter = [&] {
        screen.view.OnFilterSats();
        Screen::paint();
    };
    return seconds_of(filter, [&] { screen.view.OnDisplayAllSats(); });
}

double delete_all_seconds() {
    Screen screen;
    const auto delete_all = [&] {
        screen.view.Grid().selectAll();
        screen.view.OnDeleteRecord();
        Screen::paint();
    };
    return seconds_of(delete_all, [&] { screen.view.OnUndeleteRecord(); });
}

/// Every row is fetched; every 5000th is also painted. Compares the most memory in use before and after the first
/// tenth of the file.
void scrolling(benchmark::State& state) {
    Screen screen;
    const QAbstractItemModel& model = *screen.view.Grid().model();
    std::array<double, 2> peak{};
    const std::clock_t begin = std::clock();
    for ([[maybe_unused]] auto once : state) {
        for (int row = 0; row < model.rowCount(); ++row) {
            benchmark::DoNotOptimize(model.index(row, 0).data());
            if (row % 5000 == 0) screen.scroll_to(static_cast<double>(row) / model.rowCount());
            double& most = peak[row < model.rowCount() / 10 ? 0 : 1];
            if (row % 256 == 0) most = std::max(most, static_cast<double>(mallinfo2().uordblks));
        }
        state.SetIterationTime(static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC);
    }
    report(state, "grown_mib", (peak[1] - peak[0]) / (1 << 20), 1);
}

void add(const char* name, const std::function<void(benchmark::State&)>& run) {
    benchmark::RegisterBenchmark(name, run)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void add_timed(const char* name, double target, const std::function<double()>& measure) {
    add(name, [=](benchmark::State& state) { report_reads(state, target, measure); });
}

}  // namespace

int main(int argc, char** argv) {
    // Large blocks always come fresh from the system, as in a first run. Otherwise those of the quarter would be used
    // again and those of the day would not.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // the offscreen platform's remarks would break the table
    const QApplication qt(argc, argv);

    // The benchmarks save, so they work on a copy.
    const std::filesystem::path given = argc > 1 ? std::filesystem::absolute(argv[1]) : "";
    const support::ScratchFolder folder;
    if (given.empty()) {
        make_day();
    } else {
        std::filesystem::copy_file(given, kDay);
    }
    make_quarter();

    add_timed("editor/open", 2, [] { return open_seconds(kDay); });
    add_timed("editor/save", 4, [] { return save_seconds(kDay); });
    add("editor/open_growth", [](benchmark::State& state) { growth(state, open_seconds); });
    add("editor/save_growth", [](benchmark::State& state) { growth(state, save_seconds); });
    add("editor/index", index_size);
    add_timed("editor/first_page", 5, first_page_seconds);
    add_timed("editor/any_page", 5, slowest_page_seconds);
    add_timed("editor/filter", 5, filter_seconds);
    add_timed("editor/delete_all", 5, delete_all_seconds);
    add("editor/scroll", scrolling);
    benchmark::RunSpecifiedBenchmarks();
}
