#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

/// Seconds since 1970-01-01 00:00 UTC.
std::int64_t unix_time();

/// The present date and time in the user's time zone, for texts that say when a file was made.
std::tm local_time();

}  // namespace platform
