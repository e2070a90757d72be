/*
 * Holds the state that the jobs of a run share and passes their messages to the host or to the
 * standard streams. Each report goes through the fraction reached so far, each finished output
 * joins the protected paths, and observation files are also noted per job, so that a failed job
 * can take its own back without touching those of earlier jobs.
 */
#include "decoder/toolkit/decode_run.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "decoder/toolkit/host_commands.h"
#include "platform/ascii.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {

DecodeRun::DecodeRun(FProv* produced, AbortCallback abort_callback, AddData* add_data)
    : options(add_data), data(add_data), abort(abort_callback), produced_(produced) {
    // Files already in the host's list count as protected from the start, which is how outputs of
    // an earlier call are kept from being replaced.
    if (produced != nullptr) produced->for_each([this](const char* path) { protected_.emplace_back(path); });
}

void DecodeRun::say(const char* pattern, ...) const {
    if (verbosity == kQuiet) return;
    std::va_list values;
    va_start(values, pattern);
    std::fputs(platform::vformat(pattern, values).c_str(), stdout);
    va_end(values);
    std::fflush(stdout);
}

void DecodeRun::warn(const std::string& path, const std::string& text) const {
    if (auto* sink = options.service<MessageSink>()) return sink->show_message(MessageSink::kWarning, text.c_str());
    std::fprintf(stderr, "%s: %s\n", path.c_str(), text.c_str());
}

void DecodeRun::begin_progress(std::string text) {
    progress_text_ = std::move(text);
    fraction_ = 0;
    report_progress(0);
}

void DecodeRun::restart_progress(std::string text) {
    progress_text_ = std::move(text);
    if (progress_enabled) progress_reset();
}

void DecodeRun::report_progress(double fraction) {
    if (!progress_enabled) return;
    // A report of 0.3 after one of 0.4 still shows 0.4, and anything above 1 shows 1. Only
    // `begin_progress` goes back to 0; `restart_progress` keeps the fraction.
    if (fraction > fraction_) fraction_ = std::min(fraction, 1.0);
    if (options.progress != nullptr) {
        options.progress(fraction_, progress_text_.c_str());
    } else {
        progress(progress_text_, fraction_);
    }
}

void DecodeRun::poll_abort() const {
    if (progress_enabled && abort != nullptr && abort() != 0) throw Failure(DEC_USER_ABORT);
}

void DecodeRun::announce_gps_utc(double seconds) const {
    if (auto* sink = options.service<GpsUtcSink>()) sink->set_gps_utc(seconds);
}

void DecodeRun::add_produced(const std::string& path) {
    protected_.push_back(path);
    if (platform::ends_with_ignoring_case(path, ".obs")) job_observations_.push_back(path);
    if (produced_ != nullptr) produced_->add(path);
}

void DecodeRun::withdraw_job_observations() {
    // The exchange empties the member before the first removal, so a second call finds nothing to
    // remove. The paths stay in `protected_`.
    for (const std::string& path : std::exchange(job_observations_, {})) {
        platform::remove_file(path);
        if (produced_ != nullptr) produced_->remove(path);
    }
}

bool DecodeRun::is_protected(const std::string& path) const {
    const std::string_view name = platform::file_name(path);
    return std::any_of(protected_.begin(), protected_.end(), [&](const std::string& other) {
        // The names are compared first, so `same_file` is asked only about paths whose last parts
        // agree apart from case.
        return platform::equal_ignoring_case(platform::file_name(other), name) && platform::same_file(other, path);
    });
}

}  // namespace decoder
