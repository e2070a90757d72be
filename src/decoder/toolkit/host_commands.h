#pragma once

#include <array>
#include <string_view>

#include "platform/export.h"
#include "protocol/host.h"

/// The text commands that go to the host through the callback that it registered.
namespace decoder {

/// Does nothing and answers 1.
int default_callback(const char* format, ...);

/// Null installs `default_callback`.
void set_host_callback(HostCallback callback);

/// Sends "progress reset" and forgets the last tenth.
void progress_reset();

/// Sends "progress" only when the tenth of `fraction` differs from the last one sent.
void progress(std::string_view text, double fraction);

/// The rest of the host's commands, which no decoder needs. Each gives the host's answer.
namespace host_command {

int baseline_static(std::string_view from, std::string_view to, int kind, double time);
int baseline_done(std::string_view from, std::string_view to, int kind, int status,
                  const std::array<double, 8>& values);
int comm_start(int port);
int comm_end(long count);
int print(std::string_view text);
int print_formatted(const char* pattern, ...) PELLANOR_PRINTF(1);
int statusline(std::string_view text);
int statusline_formatted(const char* pattern, ...) PELLANOR_PRINTF(1);
int addslip(int satellite, int carrier, double time, int kind, double cycles);
int status();
int breakesc(int code, std::string_view text);
int point_newpos(std::string_view name, const std::array<double, 4>& values, int kind, int flags);

}  // namespace host_command
}  // namespace decoder
