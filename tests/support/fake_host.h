#pragma once

#include <string>
#include <vector>

#include "protocol/plugin.h"

namespace support {

/// Stands where the host program does: calls `decode` and records all that comes back. One at a time.
class FakeHost final : public HostServices, MessageSink, GpsUtcSink {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    /// Clears the records of the call before, and gives the result of `decode`.
    int run(const std::string& pattern, DEC_TYPE filter = DT_ANY);

    /// The produced paths that end in `ending`, ignoring letter case, oldest first.
    std::vector<std::string> produced_ending(std::string_view ending) const;

    /// The one produced path with that ending; throws, saying what happened instead, when there is not exactly one.
    std::string only(std::string_view ending = ".obs") const;

    // What the next call is given.
    AddData data;
    int option = 0;
    int name_chars = 8;
    int abort_at_poll = 0;  ///< answers "abort" from this poll on, counting from 1; 0 never does

    // What the last call did.
    std::vector<std::string> produced;  ///< oldest first
    std::vector<std::string> messages;  ///< of failures
    std::vector<std::string> warnings;  ///< of data left out
    std::vector<std::string> commands;
    std::vector<double> fractions;
    std::vector<std::string> progress_texts;
    std::vector<double> gps_utc;
    int polls = 0;

private:
    void* get_service(int id) override;
    void show_message(int kind, const char* text) override {
        (kind == MessageSink::kWarning ? warnings : messages).emplace_back(text);
    }
    void set_gps_utc(double seconds) override { gps_utc.push_back(seconds); }
};

/// The answer of IsType.
int detect(const std::string& path);

}  // namespace support
