#pragma once

#include <string>
#include <string_view>

#include "support/formats.h"

namespace support::trimble {

/// Whole epochs (type 17), with the ephemerides among them.
Format epoch_format();
/// A record for each satellite (type 7), with the ephemerides in the "eph" file.
Format satellite_format();
/// The same with only the latest orbit of each satellite in the "eph" file and no record of the week, so that only
/// the end of a recording is dated; not a row of `formats`.
Format latest_orbits_format();
/// Whole epochs of a rover that marks two occupations and is split; not a row of `formats`, for its several files.
Format rover_format();

/// Types 12 and 17 have the high byte of the length in place of the sub-type.
std::string record(int type, int subtype, std::string_view body);

/// Type 12, version 3.50 and 3.51.
std::string receiver_record(int week, bool dual_frequency = true, double antenna_height = 0);
/// Type 11.
std::string position_record(const Scenario& place, double seconds, bool valid = true);
/// Type 21.
std::string ephemeris_record(const Orbit& orbit);

// A satellite's marks and kinds in type 17.
inline constexpr int kWithL2 = 0x01;
inline constexpr int kWithL2Code = 0x20;
inline constexpr int kCrossCorrelated = 0x04;

std::string satellite_block(const Signal& signal, int marks = kWithL2 | kWithL2Code, int kinds = kCrossCorrelated);
std::string epoch_record(double seconds, int count, std::string_view blocks);
/// With the records of the epoch's new ephemerides in front.
std::string epoch_record(const SkyEpoch& epoch);

/// The body of a type-7 record with both frequencies.
std::string satellite_body(const Signal& signal, double seconds, double lock_count = 100);
/// The chain of an epoch's type-7 records.
std::string satellite_records(const SkyEpoch& epoch);

/// The 336 bytes of a satellite in the "eph" file. The first 200 also follow the satellite number in type 3.
std::string companion_block(const Orbit& orbit);
/// The "eph" file: the first issue that is given for each satellite.
std::string companion_file(const std::vector<Orbit>& orbits);

/// Type 16 without fields.
std::string mark(int subtype);
/// Sub-type 3 or 30; `height` is eight characters of number and the mark.
std::string site_record(std::string_view name, std::string_view height = "   1.500V", int subtype = 3);
/// Sub-type 3 as some receivers write it: the name in the first bytes, the height as plain text at 50 and the name
/// field behind it blank.
std::string site_record_named_first(std::string_view name, std::string_view height = "0.0000000");

}  // namespace support::trimble
