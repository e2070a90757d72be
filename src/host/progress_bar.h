#pragma once

#include <string>
#include <string_view>

namespace host {

/// One line on standard error that is redrawn in place. It shows nothing unless that is a terminal.
class ProgressBar {
public:
    ProgressBar();
    void show(double fraction, std::string_view text);
    void clear();

private:
    bool enabled_;
    std::string shown_;
};

}  // namespace host
