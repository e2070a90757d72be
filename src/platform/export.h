#pragma once

/// Marks a function or class as part of a shared library's interface; everything else is hidden.
#define PELLANOR_EXPORT __attribute__((visibility("default")))

/// Lets the compiler check the arguments of a printf-like function. Positions count from 1, `this` included.
#define PELLANOR_PRINTF(format_position) __attribute__((format(printf, format_position, (format_position) + 1)))
