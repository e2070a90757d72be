#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/toolkit/decode_run.h"

namespace decoder {

/// One call of `decode`: finds the jobs, hands each to its decoder and reports the failures.
class DecodeSession {
public:
    explicit DecodeSession(DecodeRun& run) : run_(run) {}

    /// A job for each matching file that passes the filter, the last of the listing first.
    static std::vector<DecodeJob> collect_jobs(std::string_view pattern, int option, DEC_TYPE filter);

    /// False when the user aborted. Any other failure is reported, and the next job is run.
    bool run_jobs(const std::vector<DecodeJob>& jobs);

private:
    int run_job(const DecodeJob& job);
    int decode_job(const DecodeJob& job);
    /// Whether an earlier job of the run converted this file along with its own.
    bool is_converted_already(const DecodeJob& job);
    int dispatch(const DecodeJob& job);
    int dispatch_saab(const DecodeJob& job);
    void report_failure(const DecodeJob& job, int result) const;

    DecodeRun& run_;
    std::string detail_;                      ///< what the last job's Failure said of its cause
    std::set<std::string> saab_directories_;  ///< each is converted once, however many of its files match
};

}  // namespace decoder
