/*
 * Hands a warning on unchanged to the host's sink, and adds the subject only on standard error.
 */
#include "converter/passes/progress.h"

#include <cstdio>

namespace converter {

void Progress::warn(const std::string& text) const {
    if (messages != nullptr) return messages->show_message(MessageSink::kWarning, text.c_str());
    std::fprintf(stderr, "%s: %s\n", subject.c_str(), text.c_str());
}

}  // namespace converter
