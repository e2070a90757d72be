/*
 * Opens input files and paces what happens while they are read. The reading loop hands its
 * position to the meter, which acts only after a whole step and then reports progress, if reports
 * have started, and polls for an abort.
 */
#include "decoder/toolkit/input.h"

#include <algorithm>

namespace decoder {
namespace {

constexpr std::int64_t kReportsPerFile = 200;
/// However long the file, an abort is noticed within this many bytes.
constexpr std::int64_t kLongestStep = 1 << 20;

platform::File open_or_fail(std::string_view path, DecodeResult when_missing) {
    platform::File file = platform::open_file(path, platform::OpenMode::kRead);
    if (!file) throw Failure(when_missing);
    return file;
}

}  // namespace

ProgressMeter::ProgressMeter(DecodeRun& run, std::int64_t size)
    : run_(run), step_(std::clamp<std::int64_t>(size / kReportsPerFile, 1, kLongestStep)), last_(-step_) {}

void ProgressMeter::start_reports(std::int64_t before, std::int64_t total) {
    before_ = before;
    total_ = total;
}

void ProgressMeter::pass(std::int64_t position) {
    last_ = position;
    if (total_ > 0) {
        const double fraction = static_cast<double>(before_ + position) / static_cast<double>(total_);
        if (fraction > reported_ + report_step_) {
            reported_ = fraction;
            run_.report_progress(fraction);
        }
    }
    run_.poll_abort();
}

// The base class opens the file first, so `size()` is known when the meter is built.
Input::Input(DecodeRun& run, std::string_view path, DecodeResult when_missing)
    : FileReader(open_or_fail(path, when_missing)), run_(run), meter_(run, size()) {}

void Input::begin_progress(std::string text) {
    run_.begin_progress(std::move(text));
    meter_.start_reports(0, size());
}

}  // namespace decoder
