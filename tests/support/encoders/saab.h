#pragma once

#include <string>
#include <vector>

#include "support/formats.h"

namespace support {

/// A topographic directory: a header file, and a data file for each week. An epoch takes two records.
Format saab_topo_format();
/// The same with the survey in one data file, which holds the ephemerides where they were heard.
Format saab_topo_one_file_format();
/// The survey in one data file without ephemerides, and a header file written as the survey ended: with the count of
/// its epochs, and all the ephemerides heard in it.
Format saab_topo_header_at_end_format();
/// A raw recording of a reference station in the full form, with lock counters and padded satellite blocks.
Format saab_raw_format();
/// A raw recording of a rover in the concise form.
Format saab_raw_concise_format();

/// The pieces of both formats, for tests that put their own files together.
namespace saab {

/// A satellite of a topographic observation record. The flags are its two head bytes without the number.
std::string topo_satellite(const Signal& signal, int signal_flags = 0x40, int flags = 0xA1);
std::string topo_observations(double seconds, const std::string& satellites);
std::string topo_position(const Scenario& scenario);
std::string topo_gps_utc(int seconds);
std::string topo_count(int count);
std::string topo_ephemeris(const Orbit& orbit);
std::string topo_almanac(const Almanac& almanac);

std::string raw_header(int sequence_number = 0, const std::string& recording = "survey", bool rover = false);
std::string packet(int type, const std::string& data);

struct RawForm {
    bool concise = false;
    bool lock_counters = false;
    bool padded = true;  ///< otherwise as the streams of 2014 lay their satellite blocks out
};
std::string raw_satellite(const Signal& signal, RawForm form = {}, int flags = 0x51, int l2_lock_counter = 0);
/// A packet for each page.
std::vector<std::string> raw_pages(double seconds, const std::vector<std::string>& satellites, RawForm form = {},
                                   int reply_number = 0);
std::string raw_epoch(double seconds, const std::vector<Signal>& signals, RawForm form = {}, int reply_number = 0);
std::string raw_ephemeris(const Orbit& orbit, double heard_at = 0);
std::string raw_almanac(const Almanac& almanac);
std::string raw_position(const Scenario& scenario);
std::string raw_position_with_time(const Scenario& scenario, double seconds);

}  // namespace saab
}  // namespace support
