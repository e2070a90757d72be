#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "obs/geodesy.h"

/// The records of a Magnavox MX4200 or MX9000 log. Each parser takes the text that follows the record number, and
/// gives nothing for a damaged record.
namespace decoder::magnavox {

inline constexpr int kMaxChannels = 12;

/// When a signal was received, and when it was sent: whole milliseconds of the week and L1 cycles on top.
struct SignalTimes {
    std::int64_t receive_ms = 0;
    std::int64_t transmit_ms = 0;
    double cycles = 0;
};

/// Record 1: one satellite.
struct TextObservation {
    int satellite = 0;
    SignalTimes code;
    double carrier = 0;  ///< cycles
    std::uint8_t snr = 0;
};

std::optional<TextObservation> parse_text_observation(std::string_view text);

struct Channel {
    bool has_measurement = false;
    int satellite = 0;
    SignalTimes carrier;
    int carrier_minus_code = 0;  ///< cycles
    bool lost_lock = false;
    std::uint8_t snr = 0;
};

/// Records 2 and 3: a whole epoch, in armoured bytes of seven bits.
struct MeasurementBlock {
    std::int64_t receive_ms = 0;
    std::vector<Channel> channels;
};

std::optional<MeasurementBlock> parse_measurement_block(std::string_view text, int channels);

/// Records 8 and 9.
std::optional<obs::Xyz> parse_position(std::string_view text);

}  // namespace decoder::magnavox
