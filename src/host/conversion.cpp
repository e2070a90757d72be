/*
 * Takes a Request through the library's decode, one file at a time, and turns the outcome into an
 * exit status. run() expands the patterns, and a file either belongs to a survey already converted
 * or goes to convert_file. During decode the library calls back into on_progress and show_message,
 * which leave started_, message_ and warnings_ for convert_file to judge afterwards. Arguments
 * from which no file was taken wait in passed_over_ until the others are done.
 */
#include "host/conversion.h"

#include <algorithm>
#include <utility>

#include "host/header_findings.h"
#include "host/type_names.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/path.h"
#include "platform/system_reason.h"

namespace host {
namespace {

// Leads the static on_progress back to its object; run() has to set it before the first decode.
Conversion* running = nullptr;

int poll_abort() {
    return platform::interrupted() ? 1 : 0;
}

int type_of(const std::string& path) {
    return IsType(path.c_str(), nullptr, nullptr);
}

/// To stand behind the library's message. Other software names its raw and RINEX files ".obs" too.
std::string why_not_opened(const std::string& path) {
    const int type = type_of(path);
    return type == DT_NONE ? header_findings(path) : " (its type is " + std::string(type_name(type)) + ": decode it)";
}

}  // namespace

void complain(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "quorrel: %s: %s\n", subject.c_str(), reason.c_str());
}

std::string why_unreadable(const std::string& path) {
    if (platform::open_file(path, platform::OpenMode::kRead)) return {};
    // Fetched before the checks below, whose own system calls could replace the reason why opening
    // failed.
    const std::string reason = platform::system_reason();
    if (!platform::exists(path)) return "no such file";
    // The system would open a folder or a device; open_file refuses them.
    if (platform::list_files(path).empty()) return "not a regular file";
    return "cannot be opened: " + reason;
}

ExitStatus Conversion::run() {
    running = this;
    request_.data.progress = on_progress;
    request_.data.host = this;
    platform::catch_interrupts();
    // Some decoders print notes of their own, which must not mix with the list of files.
    output_ = platform::reserve_standard_output();

    for (const std::string& pattern : request_.patterns) {
        if (status_ != kAborted) convert_pattern(pattern);
    }
    // An abort outranks earlier failures and leaves passed-over arguments unreported, as the files
    // that would account for them may not have been reached.
    if (status_ == kAborted) {
        std::fputs("quorrel: aborted\n", stderr);
        return status_;
    }
    report_passed_over();
    // Buffered names may only be written on closing, so a full disk can show up here for the first
    // time.
    if (!platform::close_file(std::move(output_))) fail("standard output", "cannot be written");
    return status_;
}

void Conversion::convert_pattern(const std::string& pattern) {
    const std::vector<platform::DirectoryEntry> files = platform::list_files(pattern);
    if (files.empty()) return fail(pattern, platform::exists(pattern) ? "not a regular file" : "no such file");

    bool taken = false;
    // Last first, as the library itself goes through a pattern: the session letters come out the same.
    for (auto file = files.rbegin(); file != files.rend() && status_ != kAborted; ++file) {
        if (surveys_.include(file->path)) {
            taken = true;
        } else if (convert_file(file->path)) {
            surveys_.add(file->path);
            taken = true;
        }
    }
    if (!taken) passed_over_.push_back({pattern, files});
}

/// Only at the end, since a later argument may have had the files of an earlier one converted along with its own.
void Conversion::report_passed_over() {
    const auto is_converted = [this](const platform::DirectoryEntry& file) { return surveys_.include(file.path); };
    for (const auto& [pattern, files] : passed_over_) {
        // If a recording's later file was named first and its first file in the next argument, the
        // later one is found in surveys_ by now and raises no complaint.
        if (std::any_of(files.begin(), files.end(), is_converted)) continue;
        fail(pattern,
             files.size() == 1 ? why_not_taken(files.front().path) : "no matching file is of a format to convert");
    }
}

/// False when the library passed the file over.
bool Conversion::convert_file(const std::string& path) {
    started_ = false;
    message_.clear();
    warnings_.clear();
    const bool aborted =
        platform::interrupted() || decode(path.c_str(), &produced_, request_.gap_seconds, request_.name_chars,
                                          request_.filter, poll_abort, &request_.data) != 0;
    std::fflush(stdout);
    // Takes the bar off its line before a complaint is written there.
    bar_.clear();
    for (const std::string& warning : warnings_) complain(path, warning);

    // Taken after an abort or a failure too: finished outputs still get listed, and names_taken_
    // keeps up with produced_ for the next file.
    const std::vector<std::string> names = take_new_names();
    if (output_) {
        for (const std::string& name : names) std::fprintf(output_.get(), "%s\n", name.c_str());
        std::fflush(output_.get());
    }

    if (aborted) {
        status_ = kAborted;
    } else if (!message_.empty()) {
        fail(path, message_ + (request_.filter == DT_OBS_TO_RINEX ? why_not_opened(path) : ""));
    } else if (started_ && names.empty()) {
        fail(path, "nothing produced: it holds no observations, or too few to keep");
    }
    return started_ || !message_.empty() || !names.empty();
}

/// The names added since the last call, oldest first.
std::vector<std::string> Conversion::take_new_names() {
    std::vector<std::string> names;
    produced_.for_each([&](const char* name) { names.emplace_back(name); });
    // The newest names come first in the list. With 5 names of which 3 were taken before,
    // exchange() returns 3 and stores 5, and resize(2) keeps the two new ones.
    names.resize(names.size() - std::exchange(names_taken_, names.size()));
    std::reverse(names.begin(), names.end());
    return names;
}

// The advice has to come before the type, since a later Saab file can be of type DT_NONE and would
// be called unrecognised.
std::string Conversion::why_not_taken(const std::string& path) const {
    if (std::string unreadable = why_unreadable(path); !unreadable.empty()) return unreadable;
    if (platform::file_size(path) == 0) return "the file is empty";
    if (std::string advice = SaabSurveys::advice(path); !advice.empty()) return advice;
    const int type = type_of(path);
    if (type == DT_NONE) return "not a recognised raw or RINEX 2 observation format (see --type)";
    if (request_.filter == DT_ANY || request_.filter == type) return "passed over because of its extension; rename it";
    return "its type is " + std::string(type_name(type)) + ", not " + std::string(type_name(request_.filter));
}

// Stops nothing: the remaining files are still converted, and a later success does not reset
// status_.
void Conversion::fail(const std::string& subject, const std::string& reason) {
    complain(subject, reason);
    status_ = kFailed;
}

void* Conversion::get_service(int id) {
    // The cast matters because the pointer travels as void*: Conversion has two bases, and only
    // the address of its MessageSink part can be used as a MessageSink.
    return id == MessageSink::kServiceId ? static_cast<MessageSink*>(this) : nullptr;
}

void Conversion::show_message(int kind, const char* text) {
    // Each warning gets an entry of its own, while any other kind overwrites message_, so the last
    // one counts.
    std::string& said = kind == MessageSink::kWarning ? warnings_.emplace_back() : message_;
    said = text;
    if (said.ends_with('\n')) said.pop_back();
}

void Conversion::on_progress(double fraction, const char* text) {
    running->started_ = true;
    running->bar_.show(fraction, text);
}

}  // namespace host
