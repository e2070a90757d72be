#pragma once

#include <cstdint>

#include "support/formats.h"

/// The VBIN and VVAR recordings of the Varnel receivers, whole and record by record.
namespace support {

enum class QtrnLayout { kShortBlocks, kLongBlocks, kCommaSeparated, kFixedColumn };

/// The receiver's free-running time base against GPS time. The sky's own receiver clock must be perfect.
struct QtrnClock {
    /// In seconds at the start. With this one the codes of an epoch lie on both sides of their counter's wrap.
    double offset = 0.3251;
    double drift = 1e-8;
};

/// One satellite in the receiver's units, before its counters wrap.
struct QtrnChannel {
    int prn = 0;
    std::array<std::int64_t, 2> code{};     ///< 0.1 ns
    std::array<std::int64_t, 2> phase{};    ///< 0.001 cycle
    std::array<std::int64_t, 2> doppler{};  ///< 0.001 Hz, with the sign of the phase's rate
    int snr = 0;
    std::array<int, 2> lock{};
};

struct QtrnEpoch {
    int index = 0;
    int week = 0;
    double seconds = 0;
    std::vector<QtrnChannel> channels;
};

/// May change an epoch before it is written, and gives records to put in front of it.
using QtrnEdit = std::function<std::string(QtrnEpoch&)>;

std::string qtrn_recording(const Sky& sky, QtrnLayout layout, const QtrnEdit& edit = {}, const QtrnClock& clock = {});

std::string qtrn_epoch(QtrnLayout layout, const QtrnEpoch& epoch);
std::string qtrn_ephemeris(QtrnLayout layout, const Orbit& orbit);
std::string qtrn_almanac(QtrnLayout layout, const Almanac& almanac);
/// `words` are the 24 bytes of the page.
std::string qtrn_iono_utc(QtrnLayout layout, int week, std::string_view words);

/// Adds the length, the escapes, the checksum and the delimiters.
std::string vbin_frame(char letter, std::string_view body);
std::string vbin_site(int week, double seconds, int code, std::string_view name, std::string_view description = "");
std::string vbin_antenna_height(int week, double seconds, double height);

/// Puts STX and two bytes before a text, and ETX behind it.
std::string vvar_record(std::string_view text);

/// Stops the sky's receiver clock, in whose place QtrnClock runs, and adds the troposphere that the converter expects.
void adapt_to_qtrn(Scenario& scenario);

Format vbin_short_format();
Format vbin_long_format();
Format vvar_comma_format();
Format vvar_fixed_format();

}  // namespace support
