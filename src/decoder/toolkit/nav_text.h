#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "obs/calendar.h"

/// The pieces that the lines of a RINEX navigation file are made of.
namespace decoder {

/// Rewrites the numbers of a text with the exponent letter D, and without the leading zero of a three-digit
/// exponent: "1.5e+003" and "1.5e+03" both give "1.5D+03".
std::string to_d_exponent(std::string_view text);

/// Fields of 19 characters: sign or blank, a digit, the point, 12 digits and the exponent.
std::string nav_fields(std::initializer_list<double> values);

/// The 22 characters that begin a record.
std::string nav_record_start(int satellite, const obs::DateTime& epoch);

/// "Jan" to "Dec" for 0 to 11.
const char* month_abbreviation(int months_since_january);

}  // namespace decoder
