/*
 * Plays the host program for the decoder in tests: run clears the old records, installs the
 * callbacks, calls decode and gathers what it produced. The callbacks are plain functions with no
 * pointer to an object, so they find the running host through `current`.
 */
#include "support/fake_host.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/format.h"

namespace support {
namespace {

// Set by run before any callback can fire; the callbacks use it unchecked.
FakeHost* current = nullptr;

int on_command(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    current->commands.push_back(platform::vformat(format, values));
    va_end(values);
    return 1;
}

void on_progress(double fraction, const char* text) {
    current->fractions.push_back(fraction);
    current->progress_texts.emplace_back(text);
}

// Counts every poll, even when no abort is wanted. With abort_at_poll at 3 the first two polls
// give 0 and later ones 1.
int on_poll() {
    return ++current->polls >= current->abort_at_poll && current->abort_at_poll > 0 ? 1 : 0;
}

}  // namespace

FakeHost::FakeHost() {
    data.progress = on_progress;
    data.host = this;
}

// Withdraws on_command, which would otherwise write into a host that is gone.
FakeHost::~FakeHost() {
    procinit(nullptr);
}

int FakeHost::run(const std::string& pattern, DEC_TYPE filter) {
    // Only the records are reset; option, name_chars, abort_at_poll and data stay as the test set
    // them.
    produced = messages = warnings = commands = progress_texts = {};
    fractions = gps_utc = {};
    polls = 0;
    current = this;
    procinit(on_command);

    FProv list;
    const int result = decode(pattern.c_str(), &list, option, name_chars, filter, on_poll, &data);
    list.for_each([this](const char* path) { produced.emplace_back(path); });
    // The list is walked newest first, and `produced` promises the opposite order.
    std::reverse(produced.begin(), produced.end());
    return result;
}

std::vector<std::string> FakeHost::produced_ending(std::string_view ending) const {
    std::vector<std::string> found;
    std::copy_if(produced.begin(), produced.end(), std::back_inserter(found),
                 [&](const std::string& path) { return platform::ends_with_ignoring_case(path, ending); });
    return found;
}

std::string FakeHost::only(std::string_view ending) const {
    const std::vector<std::string> found = produced_ending(ending);
    if (found.size() == 1) return found.front();
    std::string report = "expected one file ending in " + std::string(ending) + ", got:";
    for (const std::string& path : produced) report += ' ' + path;
    for (const std::string& message : messages) report += ' ' + message;
    throw std::runtime_error(report);
}

void* FakeHost::get_service(int id) {
    // Each interface is a separate base with its own address, so the cast has to come before the
    // pointer loses its type as void*.
    if (id == MessageSink::kServiceId) return static_cast<MessageSink*>(this);
    return id == GpsUtcSink::kServiceId ? static_cast<GpsUtcSink*>(this) : nullptr;
}

int detect(const std::string& path) {
    return IsType(path.c_str(), nullptr, nullptr);
}

}  // namespace support
