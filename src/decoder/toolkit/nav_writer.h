#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "decoder/gps/ephemeris.h"

/// RINEX 2 GPS navigation files. Each operation is false without a file and when a write fails; the stream
/// remembers a failed write, so that closing it tells as well.
namespace decoder::DecoderTools {

bool write_rinex_nav_header(std::FILE* file, std::string_view program);

/// Also false, with nothing written, for a record that cannot be right: a satellite number below 1, `toc` more than
/// 12 hours from `toe`, or a value that is not finite.
bool write_rinex_nav_record(std::FILE* file, const BroadcastEphemeris& ephemeris);

/// The older style: the header says when it was written, numbers have 11 decimals and the exponent letter e, years
/// count on from 1900, and IODC and transmission time are 0.
bool write_old_rinex_nav_header(std::FILE* file, std::string_view program);
bool write_old_rinex_nav_record(std::FILE* file, const BroadcastEphemeris& ephemeris);

/// A whole file in the older style. It stops at the first failure.
bool write_old_rinex_nav(std::FILE* file, std::string_view program, std::span<const BroadcastEphemeris> ephemerides);

}  // namespace decoder::DecoderTools
