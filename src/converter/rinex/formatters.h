#pragma once

#include <string>
#include <string_view>

/// The Fortran fields of RINEX 2. What is too wide for its field is never cut.
namespace converter {

inline constexpr std::string_view kLineEnd = "\r\n";

/// Left-aligned.
std::string FormatText(int width, std::string_view text = {});
std::string FormatChar(int width, char character);
std::string FormatInt(int width, int value);
std::string FormatFixed(int width, int decimals, double value);

/// As in -1.234567890000D-05. Empty for a value that has no exponent of two digits.
std::string FormatExpD(int width, int decimals, double value);

/// A whole header line: the content in 60 columns, the label in 20, and the line end.
std::string FormatHeaderLine(std::string_view content, std::string_view label);
std::string FormatComment(std::string_view text);

/// The year without its century, month, day, hour and minute of `time` (continuous GPS seconds) as 5 I3, and the
/// seconds in a fixed field.
std::string FormatEpoch(double time, int seconds_width, int decimals);

}  // namespace converter
