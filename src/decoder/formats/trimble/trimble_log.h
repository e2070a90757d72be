#pragma once

#include <string>

#include "decoder/toolkit/decode_run.h"
#include "platform/export.h"
#include "platform/file.h"

/// The decoder's trace. With PELL_DEBUG=1 it goes to standard output; with PELL_LOG=1 also to "LOG.TMP" in the
/// working directory, which is closed after every line so that a crash loses none.
namespace decoder {

/// Like printf; the line end is added. `pattern` may be null.
void trimble_log(const char* pattern, ...) PELLANOR_PRINTF(1);

/// `mode` is spelt as for fopen; `stream` is null when the file could not be opened.
void log_open(const std::string& path, const char* mode, const void* stream);
void log_close(const void* stream);

/// Gives what `open` gives; when that throws Failure, logs that the file could not be opened.
template <class Open>
auto log_failed_open(const std::string& path, const char* mode, Open open) {
    try {
        return open();
    } catch (const Failure&) {
        log_open(path, mode, nullptr);
        throw;
    }
}

/// Opens a file and logs it. `mode` is kRead or kUpdate.
platform::File trimble_open(const std::string& path, platform::OpenMode mode);

}  // namespace decoder
