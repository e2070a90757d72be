/*
 * Decodes three kinds of record text: a line for one satellite, an armoured block with a whole
 * epoch, and a position. The text parsers read their fields in sequence and test the reader once
 * at the end, so an error anywhere drops the record. The block parser first checks size and check
 * character, then hands a single bit reader from channel to channel, which makes the order and
 * width of the reads part of the format.
 */
#include "decoder/formats/magnavox/records.h"

#include "decoder/gps/constants.h"
#include "decoder/toolkit/raw_fields.h"
#include "io/bit_reader.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::magnavox {
namespace {

constexpr double kFractionsPerCycle = 256;
constexpr int kBitsPerByte = 7;
// 30 bits of receive time, 30 of transmit base and 22 skipped. The sizes here must equal what the
// parsers consume, or the following channels are read from the wrong bits.
constexpr int kHeadBits = 82;
constexpr int kChannelBits = 72;

enum ChannelStatus { kNoMeasurement = 0, kHalfCycle = 1 };
constexpr int kLeastSteadyLock = 8;

Channel parse_channel(io::BitReader& in, std::int64_t receive_ms, std::int64_t transmit_base_ms) {
    Channel channel;
    const bool valid = in.bits(1) != 0;
    channel.satellite = static_cast<int>(in.bits(6));
    channel.carrier.receive_ms = receive_ms;
    // Channels share the base time and add 0 to 31 ms of their own.
    channel.carrier.transmit_ms = transmit_base_ms + in.bits(5);
    channel.carrier.cycles = static_cast<double>(in.bits(21));
    // The fraction is stored with 128 added, so 0 to 255 stands for -0.5 to just under 0.5 cycles.
    // A stored 192 adds 0.25.
    channel.carrier.cycles += static_cast<double>(in.bits(8) - 128) / kFractionsPerCycle;
    channel.carrier_minus_code = static_cast<int>(in.bits(10) - 512);
    in.skip(10);
    channel.lost_lock = in.bits(4) < kLeastSteadyLock;
    channel.snr = static_cast<std::uint8_t>(8 * in.bits(5));
    const std::int64_t status = in.bits(2);
    if (status == kHalfCycle) channel.carrier.cycles += 0.5;
    // A channel without a measurement is still returned with its fields filled in, so this flag
    // has to be tested before they are used.
    channel.has_measurement = valid && status != kNoMeasurement;
    return channel;
}

/// The minutes take the sign of the degrees.
double read_angle_deg(io::TextReader& in) {
    const int degrees = in.integer();
    const double minutes = in.real();
    // Only the minutes are divided by 60: -33 and 30 give -33.5, where plain addition would give
    // -32.5.
    return degrees + (degrees < 0 ? -minutes : minutes) / 60;
}

}  // namespace

std::optional<TextObservation> parse_text_observation(std::string_view text) {
    io::TextReader in(text);
    TextObservation o;
    in.integer();  // channel
    o.satellite = in.integer();
    o.code.receive_ms = in.integer();
    o.code.transmit_ms = in.integer();
    const double whole_cycles = in.integer();
    const double further_cycles = in.integer();
    const double phase = whole_cycles + in.integer() / kFractionsPerCycle;
    in.integer();  // not used
    // A field of 30 becomes 40. The 64-bit 25 keeps the subtraction from overflowing on an extreme
    // number.
    o.snr = static_cast<std::uint8_t>(8 * (in.integer() - std::int64_t{25}));
    // The further cycles count for the code only. With 100 whole cycles, 3 further and a fraction
    // of 64, the code gets 103.25 and the carrier -100.25, or -100.75 when the rest of the line
    // starts with a plus sign.
    o.code.cycles = phase + further_cycles;
    o.carrier = io::trim_left(in.rest()).starts_with('+') ? -phase - 0.5 : -phase;
    return in.ok() && is_prn(o.satellite) ? std::optional{o} : std::nullopt;
}

std::optional<MeasurementBlock> parse_measurement_block(std::string_view text, int channels) {
    // Rounded up to whole characters of seven bits: 6 channels need 514 bits and so 74 characters,
    // 12 need 946 bits and so 136. One more character, the check, must follow.
    const std::size_t data_size = (kHeadBits + channels * kChannelBits + kBitsPerByte - 1) / kBitsPerByte;
    if (text.size() <= data_size) return std::nullopt;
    const io::Bytes with_check = io::as_bytes(text).first(data_size + 1);
    std::vector<std::uint8_t> bytes(with_check.begin(), with_check.end());
    if (DecoderTools::unpack_ascii(bytes) != 0) return std::nullopt;

    io::BitReader in(bytes, kBitsPerByte);
    MeasurementBlock block;
    block.receive_ms = in.bits(30);
    const std::int64_t transmit_base_ms = in.bits(30);
    in.skip(22);
    block.channels.resize(channels);
    for (Channel& channel : block.channels) channel = parse_channel(in, block.receive_ms, transmit_base_ms);
    return block;
}

std::optional<obs::Xyz> parse_position(std::string_view text) {
    io::TextReader in(text);
    obs::Geodetic place;
    in.real();  // not used
    place.latitude_deg = read_angle_deg(in);
    place.longitude_deg = read_angle_deg(in);
    place.height_m = in.real();
    return in.ok() ? std::optional{obs::geodetic_to_xyz(place)} : std::nullopt;
}

}  // namespace decoder::magnavox
