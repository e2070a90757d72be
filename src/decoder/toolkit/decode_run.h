#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "protocol/decode_types.h"
#include "protocol/file_provider.h"
#include "protocol/host_options.h"
#include "protocol/result_codes.h"

namespace decoder {

/// One file to convert.
struct DecodeJob {
    DEC_TYPE type = DT_NONE;
    std::string path;
    int option = 0;  ///< the gap in seconds that starts a new file, for the formats that split
    std::int64_t file_size = 0;
};

/// Ends a job with a result code. The dispatch catches it; on the way there the outputs remove their temporaries.
class Failure : public std::exception {
public:
    /// `detail` says what failed and why, in words, behind the result's own message: "e0005a94.076 is missing".
    explicit Failure(DecodeResult result, std::string detail = {}) : result_(result), detail_(std::move(detail)) {}
    DecodeResult result() const { return result_; }
    const std::string& detail() const { return detail_; }
    const char* what() const noexcept override { return "decoding failed"; }

private:
    DecodeResult result_;
    std::string detail_;
};

/// What the jobs of one `decode` call share: the host's options, its progress display and the produced files.
class DecodeRun {
public:
    /// The verbosity at which nothing is written to standard output.
    static constexpr int kQuiet = 2;

    /// All three may be null.
    DecodeRun(FProv* produced, AbortCallback abort_callback, AddData* add_data);

    /// Writes to standard output unless the run is quiet.
    void say(const char* pattern, ...) const PELLANOR_PRINTF(2);

    /// Tells the user of data left out of a job that goes on: a warning to the host's MessageSink, or a line on
    /// standard error where the host has none.
    void warn(const std::string& path, const std::string& text) const;

    /// Reports fraction 0 of a new job.
    void begin_progress(std::string text);
    /// Changes the text of the reports that follow.
    void set_progress_text(std::string text) { progress_text_ = std::move(text); }
    /// The same, and restarts the host's display.
    void restart_progress(std::string text);
    /// Within one job the fraction never falls.
    void report_progress(double fraction);
    void finish_progress() { report_progress(1.0); }

    /// Throws Failure(DEC_USER_ABORT) when the user wants to stop.
    void poll_abort() const;

    /// Tells the host's GpsUtcSink, if there is one.
    void announce_gps_utc(double seconds) const;

    /// Lists a file that stands complete under its final name.
    void add_produced(const std::string& path);
    /// Begins a job, whose observation files are counted from here.
    void begin_job() { job_observations_.clear(); }
    /// The observation files that the present job listed, oldest first.
    const std::vector<std::string>& job_observations() const { return job_observations_; }
    /// Removes those files again, from their folder and from the list, for a job that failed: it leaves none.
    void withdraw_job_observations();
    /// Notes an input, so that no output replaces it.
    void add_input(const std::string& path) { protected_.push_back(path); }
    /// Whether `path` is an input or an output of this run. A host that passes one list to several calls of
    /// `decode` makes them one run in this respect.
    bool is_protected(const std::string& path) const;

    const HostOptions options;
    AddData* const data;
    const AbortCallback abort;
    int verbosity = kQuiet;
    bool progress_enabled = true;  ///< also governs the abort poll
    int trimble_name_chars = 8;

private:
    FProv* produced_;
    std::vector<std::string> protected_;
    std::vector<std::string> job_observations_;
    std::string progress_text_;
    double fraction_ = 0;
};

}  // namespace decoder
