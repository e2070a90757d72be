#pragma once

#include <string>
#include <vector>

#include "host/progress_bar.h"
#include "host/saab_surveys.h"
#include "platform/directory.h"
#include "platform/file.h"
#include "protocol/plugin.h"

namespace host {

enum ExitStatus : int { kDone = 0, kFailed = 1, kBadUsage = 2, kAborted = 130 };

/// The arguments of `decode`.
struct Request {
    std::vector<std::string> patterns;
    DEC_TYPE filter = DT_ANY;
    int gap_seconds = 0;  ///< 0 never splits
    int name_chars = 8;
    AddData data;
};

/// Writes "quorrel: <subject>: <reason>" to standard error.
void complain(const std::string& subject, const std::string& reason);

/// Why a file cannot be read, in words: "no such file", "not a regular file" or "cannot be opened: " and the system's
/// reason. Empty when it can be read.
std::string why_unreadable(const std::string& path);

/// Runs a request through the library. Its messages do not name their file, so files are handed over one at a time.
/// The library's callbacks carry no context, so only one Conversion may run at a time.
class Conversion final : HostServices, MessageSink {
public:
    explicit Conversion(Request request) : request_(std::move(request)) {}

    ExitStatus run();

private:
    /// An argument and the files that it matches.
    struct Argument {
        std::string pattern;
        std::vector<platform::DirectoryEntry> files;
    };

    void convert_pattern(const std::string& pattern);
    bool convert_file(const std::string& path);
    void report_passed_over();
    std::vector<std::string> take_new_names();
    std::string why_not_taken(const std::string& path) const;
    void fail(const std::string& subject, const std::string& reason);

    void* get_service(int id) override;
    void show_message(int kind, const char* text) override;
    static void on_progress(double fraction, const char* text);

    Request request_;
    platform::File output_;
    ProgressBar bar_;
    /// One list for all files, which keeps one output from replacing another.
    FProv produced_;
    std::size_t names_taken_ = 0;
    SaabSurveys surveys_;
    std::vector<Argument> passed_over_;  ///< of which the library took no file
    bool started_ = false;               ///< the library took up the present file
    std::string message_;                ///< what it said about it
    std::vector<std::string> warnings_;  ///< of data that it left out of it
    ExitStatus status_ = kDone;
};

}  // namespace host
