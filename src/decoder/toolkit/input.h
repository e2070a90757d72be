#pragma once

#include <string_view>

#include "decoder/toolkit/decode_run.h"
#include "io/file_reader.h"

namespace decoder {

/// Turns a position in the input into progress reports and abort polls, one of each for every 1/200 of it.
class ProgressMeter {
public:
    ProgressMeter(DecodeRun& run, std::int64_t size);

    /// Reports start here; until then there are only polls, as a first scan of the input needs them.
    /// The input is the bytes from `before` on of a recording of `total` bytes.
    void start_reports(std::int64_t before, std::int64_t total);

    /// For a format that reports less often than every 1/200. The polls stay as frequent.
    void set_report_step(double fraction) { report_step_ = fraction; }

    /// Throws Failure(DEC_USER_ABORT).
    void advance(std::int64_t position) {
        if (position >= last_ + step_ || position <= last_ - step_) pass(position);
    }

private:
    void pass(std::int64_t position);

    DecodeRun& run_;
    std::int64_t step_;
    std::int64_t last_;
    std::int64_t before_ = 0;
    std::int64_t total_ = 0;  ///< 0 until reports start
    double report_step_ = 0;
    double reported_ = 0;
};

/// A raw file or one of its companions. A decoder's loop reads `while (input.more())`.
class Input : public io::FileReader {
public:
    /// Throws Failure(`when_missing`) when the file cannot be opened.
    Input(DecodeRun& run, std::string_view path, DecodeResult when_missing = DEC_ERR_FILE_NOT_FOUND);

    /// Reports fraction 0 with this text; from then on `more` reports how far the reading has come.
    void begin_progress(std::string text);

    /// False at the end of the file. Throws Failure(DEC_USER_ABORT).
    bool more() {
        meter_.advance(position());
        return !at_end();
    }

    ProgressMeter& meter() { return meter_; }

private:
    DecodeRun& run_;
    ProgressMeter meter_;
};

}  // namespace decoder
