/*
 * Formats the host's commands as text and sends them through one registered callback, which is
 * never null. The callback and the last tenth of progress sent are shared by the whole process.
 * Text arguments are cleaned before they enter a command, and the formatted variants build their
 * text first and then take the same way as the plain ones.
 */
#include "decoder/toolkit/host_commands.h"

#include <string>

#include "io/narrow.h"
#include "platform/ascii.h"
#include "platform/format.h"

namespace decoder {
namespace {

HostCallback host = default_callback;
// No fraction from 0 to 1 gives -1, so the first report after a reset is always sent.
int last_tenth = -1;

/// Texts come from raw files. Nothing in one may end its argument or its command.
std::string argument(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        // A double quote would close a quoted argument early, and a control character such as a
        // line feed could end the command.
        if (c == '"') c = '\'';
        if (platform::is_control(c)) c = ' ';
    }
    // A backslash at the end would stand right before the closing quote and could escape it; the
    // added space keeps them apart.
    if (safe.ends_with('\\')) safe += ' ';
    return safe;
}

}  // namespace

int default_callback(const char* /*format*/, ...) {
    return 1;
}

void set_host_callback(HostCallback callback) {
    host = callback != nullptr ? callback : default_callback;
}

void progress_reset() {
    last_tenth = -1;
    host("progress reset");
}

void progress(std::string_view text, double fraction) {
    const int tenth = io::saturate<int>(fraction * 10);
    // After 0.31 was sent, 0.32 falls in the same tenth and sends nothing, even with another text;
    // 0.42 is sent. A changed text therefore shows at once only after `progress_reset`.
    if (tenth == last_tenth) return;
    last_tenth = tenth;
    host("progress \"%s\" %.1f", argument(text).c_str(), fraction);
}

namespace host_command {

int baseline_static(std::string_view from, std::string_view to, int kind, double time) {
    return host("baseline static %s %s %d %.3lf", argument(from).c_str(), argument(to).c_str(), kind, time);
}

int baseline_done(std::string_view from, std::string_view to, int kind, int status,
                  const std::array<double, 8>& values) {
    return host("baseline done %s %s %d %d %g %g %g %g %g %g %g %g", argument(from).c_str(), argument(to).c_str(), kind,
                status, values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
}

int comm_start(int port) {
    return host("comm start %d", port);
}

int comm_end(long count) {
    return host("comm end %ld", count);
}

int print(std::string_view text) {
    return host("print %s", argument(text).c_str());
}

int print_formatted(const char* pattern, ...) {
    std::va_list values;
    va_start(values, pattern);
    const std::string text = platform::vformat(pattern, values);
    va_end(values);
    // The finished text goes on as an argument of "%s", so a percent sign in it is not taken for a
    // conversion.
    return print(text);
}

int statusline(std::string_view text) {
    return host("statusline %s", argument(text).c_str());
}

int statusline_formatted(const char* pattern, ...) {
    std::va_list values;
    va_start(values, pattern);
    const std::string text = platform::vformat(pattern, values);
    va_end(values);
    return statusline(text);
}

int addslip(int satellite, int carrier, double time, int kind, double cycles) {
    return host("addslip %d %d %.3f %d %.3f", satellite, carrier, time, kind, cycles);
}

int status() {
    return host("status");
}

int breakesc(int code, std::string_view text) {
    return host("breakesc %d \"%s\"", code, argument(text).c_str());
}

int point_newpos(std::string_view name, const std::array<double, 4>& values, int kind, int flags) {
    return host("point \"%s\" newpos %g %g %g %g %d %d", argument(name).c_str(), values[0], values[1], values[2],
                values[3], kind, flags);
}

}  // namespace host_command
}  // namespace decoder
