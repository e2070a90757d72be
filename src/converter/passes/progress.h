#pragma once

#include "protocol/host.h"

namespace converter {

/// How a conversion speaks to its user. Either callback may be null; without both it runs in silence.
struct Progress {
    void report(double fraction, const char* text) const {
        if (on_progress != nullptr) on_progress(fraction, text);
    }
    bool cancelled() const { return on_poll != nullptr && on_poll() != 0; }

    ProgressCallback on_progress = nullptr;
    AbortCallback on_poll = nullptr;
};

}  // namespace converter
