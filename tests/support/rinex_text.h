#pragma once

#include <string>
#include <vector>

/// Pieces of RINEX 2 observation files, for tests that need one with a particular feature.
namespace support::rinex {

/// A header line with its label in column 61.
std::string line(const std::string& content, const std::string& label);

/// A complete header of point SITE that begins on Saturday, 2 January 1999: 518400 s of week 990.
std::string header(const std::string& types = "     2    C1    L1", const std::string& more_lines = "");

/// An epoch line for that day.
std::string epoch_line(double seconds_of_day, int flag, int count, const std::string& satellites = "");

/// One observation line; a zero is left blank.
std::string values(const std::vector<double>& numbers);

/// Epochs 30 s apart, each with C1 and L1 of four satellites. Ten of them make a file large enough to be kept.
std::string epochs(double from_seconds_of_day, int count = 10);

}  // namespace support::rinex
