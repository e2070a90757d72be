#pragma once

#include <string>

#include "protocol/host.h"

namespace converter {

/// How a conversion speaks to its user. Either callback may be null; without both it runs in silence.
struct Progress {
    void report(double fraction, const char* text) const {
        if (on_progress != nullptr) on_progress(fraction, text);
    }
    bool cancelled() const { return on_poll != nullptr && on_poll() != 0; }
    /// Tells of data left out of a conversion that goes on: to the host's sink, or else on standard error.
    void warn(const std::string& text) const;

    ProgressCallback on_progress = nullptr;
    AbortCallback on_poll = nullptr;
    MessageSink* messages = nullptr;
    std::string subject;  ///< the raw file, for standard error
};

}  // namespace converter
