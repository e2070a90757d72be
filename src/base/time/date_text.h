#pragma once

#include <cstddef>

#include "platform/export.h"

/// The size of the buffer that DTGetDate and DTGetTime write to, final zero included.
inline constexpr std::size_t kDateTimeTextSize = 128;

/// Writes the short date of the user's locale. Returns 0, or an errno value with an empty text: EINVAL for a date
/// that does not exist.
PELLANOR_EXPORT int DTGetDate(char* text, int year, int month, int day);

/// Writes the time of day of the user's locale, with the same results. A second or a minute of 60 is carried on and
/// hour 24 wraps, so that a time may be rounded up first.
PELLANOR_EXPORT int DTGetTime(char* text, int hour, int minute, int second);
