#include "converter/passes/run_files.h"

#include <algorithm>
#include <array>
#include <utility>

#include "obs/raw_file.h"
#include "platform/file.h"

namespace converter {
namespace {

constexpr const char* kRunName = "TMP@@RUN";

/// So many runs back keep their files open at once; a recording that goes back more often has them merged.
constexpr std::size_t kMostOpenRuns = 16;

/// Flags a loss of lock on each carrier that has a phase, which is one with a signal strength.
void flag_loss_of_lock(obs::ObsSlot& slot, const obs::SlotLayout& layout) {
    for (int carrier = 0; carrier < layout.num_carrier && slot.snr[carrier] != 0; ++carrier)
        slot.flags[carrier] |= obs::kLossOfLock;
}

/// Reads a run again, an epoch at a time with the records that follow it.
class RunReader {
public:
    /// Completes the run's header and writes it, so that the library's reader takes every record behind it.
    RunReader(std::FILE* file, obs::ObsWriter& writer) : file_(file), epochs_(writer.epochs()) {
        reader_.header = obs::empty_header();
        ok_ = writer.finish(reader_.header) && platform::seek(file, obs::kHeaderSize);
        epoch_ = obs::ObsRecord(reader_.header);
        read_next();
    }

    bool has_epoch() const { return next_ == obs::RecordKind::kEpoch; }
    obs::ObsRecord& epoch() { return epoch_; }

    /// Whether every record was read.
    bool read_all() const { return ok_ && next_ == obs::RecordKind::kNone && epochs_read_ == epochs_; }

    /// Writes the records up to the next epoch.
    void pass_following(obs::RecordSink& target) {
        for (; next_ == obs::RecordKind::kNavigation || next_ == obs::RecordKind::kEvent; read_next()) {
            if (next_ == obs::RecordKind::kNavigation) {
                target.write(position_);
            } else {
                target.write(event_);
            }
        }
    }

    /// Writes the next epoch and the records that follow it.
    void pass_epoch(obs::RecordSink& target) {
        target.write(epoch_);
        ++epochs_read_;
        read_next();
        pass_following(target);
    }

private:
    void read_next() { next_ = ok_ ? reader_.read_record(file_, epoch_, position_, event_) : obs::RecordKind::kNone; }

    std::FILE* file_;
    obs::ObsRawFile reader_;
    obs::ObsRecord epoch_;
    obs::NavRecord position_;
    obs::EventRecord event_;
    obs::RecordKind next_ = obs::RecordKind::kNone;
    bool ok_ = false;
    std::int64_t epochs_ = 0;  ///< that the run's writer wrote
    std::int64_t epochs_read_ = 0;
};

/// Writes the runs into `target` in the order of their epochs' times, and gives the epochs that `target` left out for
/// repeating a time. Nothing on failure.
///
/// A satellite whose epoch before in the file comes from another run flags a loss of lock: its flags, and the phase
/// that it follows, were set against the epoch before in the input, so nothing vouches that the phase goes on.
std::optional<std::int64_t> merge_into(std::vector<RunReader>& runs, obs::ObsWriter& target) {
    for (RunReader& run : runs) run.pass_following(target);
    std::array<std::optional<std::size_t>, obs::MAX_OBS_SAT> last_run{};  // of each satellite
    const std::int64_t before = target.epochs();
    std::int64_t passed = 0;
    for (;;) {
        std::optional<std::size_t> earliest;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].has_epoch() && (!earliest || runs[i].epoch().time < runs[*earliest].epoch().time)) earliest = i;
        }
        if (!earliest) break;
        obs::ObsRecord& epoch = runs[*earliest].epoch();
        for (obs::ObsSlot& slot : epoch.slots) {
            std::optional<std::size_t>& last = last_run[slot.satellite - 1];
            if (last && *last != *earliest) flag_loss_of_lock(slot, epoch.layout);
            last = earliest;
        }
        runs[*earliest].pass_epoch(target);
        ++passed;
    }
    const bool all_read = std::all_of(runs.begin(), runs.end(), [](const RunReader& run) { return run.read_all(); });
    if (!all_read || !target.ok()) return std::nullopt;
    return passed - (target.epochs() - before);
}

}  // namespace

RunFiles::RunFiles(std::FILE* file, std::string folder) : file_(file), folder_(std::move(folder)), first_(file) {}

std::optional<RunFiles::Run> RunFiles::make_run() const {
    std::optional<platform::PendingFile> file = platform::PendingFile::create(folder_ + kRunName);
    if (!file) return std::nullopt;
    const obs::ObsWriter writer(file->stream());
    return Run{std::move(*file), writer};
}

bool RunFiles::begin_run() {
    if (!platform::can_read_back(file_)) return false;
    if (runs_.size() == kMostOpenRuns && !compact()) return false;
    std::optional<Run> run = make_run();
    if (!run) return false;
    runs_.push_back(std::move(*run));
    return true;
}

bool RunFiles::compact() {
    std::optional<Run> merged = make_run();
    if (!merged) return false;
    std::vector<RunReader> readers;
    for (Run& run : runs_) readers.emplace_back(run.file.stream(), run.writer);
    const std::optional<std::int64_t> left_out = merge_into(readers, merged->writer);
    if (!left_out) return false;
    left_out_ += *left_out;
    runs_.clear();
    runs_.push_back(std::move(*merged));
    return true;
}

bool RunFiles::merge() {
    if (runs_.empty()) return true;
    // The file is rewritten from its start, so its own run moves aside first.
    std::optional<Run> first = make_run();
    if (!first) return false;
    std::vector<RunReader> readers;
    readers.emplace_back(file_, first_);
    if (!merge_into(readers, first->writer)) return false;
    runs_.insert(runs_.begin(), std::move(*first));

    readers.clear();
    for (Run& run : runs_) readers.emplace_back(run.file.stream(), run.writer);
    if (!platform::seek(file_, 0)) return false;
    first_ = obs::ObsWriter(file_);
    const std::optional<std::int64_t> left_out = merge_into(readers, first_);
    if (!left_out) return false;
    left_out_ += *left_out;
    runs_.clear();
    // Where times repeated across runs, the merged records end before those of the first run did.
    return platform::truncate(file_, platform::tell(file_));
}

}  // namespace converter
