#include "host/progress_bar.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/format.h"

namespace host {
namespace {

constexpr int kBarWidth = 24;
/// With the bar and the percentage this stays within 80 columns.
constexpr std::size_t kTextWidth = 46;
constexpr const char* kEraseLine = "\r\x1b[K";

}  // namespace

ProgressBar::ProgressBar() : enabled_(platform::is_terminal(stderr)) {}

void ProgressBar::show(double fraction, std::string_view text) {
    if (!enabled_) return;
    std::string label(text.substr(0, kTextWidth));
    // The text holds names from the raw file, which must not reach the terminal as commands.
    std::replace_if(
        label.begin(), label.end(), [](char c) { return c != ' ' && !platform::is_graphic(c); }, '?');
    const int percent = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 100);
    const std::string bar(static_cast<std::size_t>(percent * kBarWidth / 100), '#');
    const std::string line = platform::format("[%-*s] %3d%% %s", kBarWidth, bar.c_str(), percent, label.c_str());
    if (line == shown_) return;
    shown_ = line;
    std::fprintf(stderr, "%s%s", kEraseLine, line.c_str());
}

void ProgressBar::clear() {
    if (!shown_.empty()) std::fputs(kEraseLine, stderr);
    shown_.clear();
}

}  // namespace host
