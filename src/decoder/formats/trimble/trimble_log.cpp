/*
 * Formats trace lines and sends them to standard output and, on request, appends them to a log
 * file; two environment variables, asked for at each call, steer this. The open and close helpers
 * only phrase file events and pass them to trimble_log. All that lasts between calls is whether
 * the banner has been written.
 */
#include "decoder/formats/trimble/trimble_log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "platform/format.h"
#include "platform/trace.h"

namespace decoder {
namespace {

constexpr const char* kBanner =
    "\n\n\n%s\n"
    "---------------------------------------------------------\n"
    "--> This file is for analysis and debug purpose only \n"
    "--> and may savely be deleted.\n"
    "---------------------------------------------------------\n\n";

// Nothing but the exact text "1" switches a variable on; "yes" or "01" counts as off.
bool is_on(const char* variable) {
    return platform::environment(variable) == "1";
}

platform::File open_log() {
    static bool has_banner = false;
    platform::File log = platform::open_file("LOG.TMP", platform::OpenMode::kAppend);
    // The flag is set only once the file is open, so a failed open leaves the banner due at the
    // next call.
    if (log && !std::exchange(has_banner, true)) std::fprintf(log.get(), kBanner, "Trimble Decoder");
    return log;
}

void write_line(const std::string& line, std::FILE* log) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (log != nullptr) std::fprintf(log, "%s\n", line.c_str());
}

}  // namespace

void trimble_log(const char* pattern, ...) {
    // Null also when the file cannot be opened; write_line then still prints to standard output.
    const platform::File log = is_on("PELL_LOG") ? open_log() : nullptr;
    if (pattern != nullptr && is_on("PELL_DEBUG")) {
        std::va_list values;
        va_start(values, pattern);
        write_line(platform::vformat(pattern, values), log.get());
        va_end(values);
    }
    if (log) write_line(platform::format("*** Close %p", static_cast<void*>(log.get())), log.get());
}

void log_open(const std::string& path, const char* mode, const void* stream) {
    trimble_log("*** Open File: (%s) (%s) -> %p", path.c_str(), mode, stream);
    if (stream == nullptr) trimble_log("--> FAILED");
}

void log_close(const void* stream) {
    if (stream == nullptr) return trimble_log("BUG!!! during close");
    trimble_log("*** Close %p", stream);
}

platform::File trimble_open(const std::string& path, platform::OpenMode mode) {
    platform::File file = platform::open_file(path, mode);
    log_open(path, mode == platform::OpenMode::kRead ? "rb" : "r+b", file.get());
    return file;
}

}  // namespace decoder
