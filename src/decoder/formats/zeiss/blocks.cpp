#include "decoder/formats/zeiss/blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "decoder/toolkit/block_fields.h"
#include "io/narrow.h"
#include "io/text.h"

namespace decoder::zeiss {
namespace {

constexpr std::size_t kEpochHeadSize = 14;
constexpr std::size_t kObservationSize = 42;
constexpr std::size_t kNavigationSize = 68;
constexpr std::size_t kOccupationHeadSize = 21;
constexpr std::size_t kLongestStationText = 35;
constexpr std::size_t kReceiverSize = 322;
constexpr std::size_t kReceiverTextSize = 80;
constexpr std::size_t kInformationSize = 112;

std::string after_blanks(std::string_view text) {
    return std::string(io::columns(text, text.find_first_not_of(' ')));
}

}  // namespace

std::optional<GpsEpoch> read_epoch(SyncBlocks& blocks, obs::ObsRecord& epoch) {
    const int count = std::max<int>(io::ByteReader(blocks.peek(kEpochHeadSize)).at(12).le<std::int16_t>(), 0);
    io::ByteReader in(blocks.take(kEpochHeadSize + kObservationSize * static_cast<std::size_t>(count)));
    const GpsEpoch time = read_week_and_seconds(in);
    in.skip(2);
    if (!in.ok()) return std::nullopt;

    std::optional<int> previous;
    while (in.remaining() >= kObservationSize) {
        const int satellite = in.le<std::int16_t>();
        ChannelObservation o;
        o.tracking = in.le<std::uint32_t>();
        o.code_m = in.le<double>();
        o.phase_cycles = in.le<double>();
        in.skip(8);
        o.doppler_hz = in.le<float>();
        o.signal = in.le<float>();
        const bool has_lock_time = in.le<float>() > 0;

        const int frequency = satellite == previous ? 1 : 0;
        obs::ObsSlot& slot = frequency == 0 ? epoch.add(satellite) : epoch.slots.back();
        store_channel(o, frequency, slot);
        if (!has_lock_time) slot.flags[frequency] = obs::kNoPhase;
        previous = satellite;
    }
    return time;
}

std::optional<Navigation> read_navigation(SyncBlocks& blocks) {
    io::ByteReader in(blocks.take(kNavigationSize));
    Navigation navigation;
    navigation.time = read_week_and_seconds(in);
    for (double& coordinate : navigation.record.xyz) coordinate = in.le<double>();
    const auto status = in.at(48).le<std::int16_t>();
    const double first_dilution = in.at(58).le<float>();
    const double second_dilution = in.le<float>();
    navigation.record.hdop = io::saturate<std::int16_t>(second_dilution * 100);
    navigation.record.vdop = io::saturate<std::int16_t>(std::hypot(first_dilution, second_dilution) * 100);
    return in.ok() && status == 0 ? std::optional{navigation} : std::nullopt;
}

std::optional<Occupation> read_occupation(SyncBlocks& blocks) {
    const std::string_view longest = io::as_text(blocks.peek(kOccupationHeadSize + kLongestStationText));
    const std::size_t text_end = std::min(longest.find('\0', kOccupationHeadSize), longest.size());
    io::ByteReader in(blocks.take(text_end));
    Occupation occupation;
    occupation.start = read_week_and_seconds(in);
    occupation.antenna_height = in.le<float>();
    occupation.site = in.text(4);
    in.skip(1);
    occupation.text = in.text(in.remaining());
    return in.ok() ? std::optional{occupation} : std::nullopt;
}

std::optional<Receiver> read_receiver(SyncBlocks& blocks) {
    io::ByteReader in(blocks.take(kReceiverSize));
    Receiver receiver;
    receiver.elevation_cutoff = in.at(92).byte();
    receiver.version = after_blanks(in.at(162).text(kReceiverTextSize));
    const std::string_view type = in.text(kReceiverTextSize);
    receiver.type = after_blanks(type);
    receiver.is_dual_frequency = !type.starts_with("Carl Zeiss RS12");
    return in.ok() ? std::optional{receiver} : std::nullopt;
}

void print_information(SyncBlocks& blocks) {
    io::ByteReader in(blocks.take(kInformationSize));
    read_week_and_seconds(in);
    const std::string text(in.text(kInformationSize - in.position()));
    if (!in.ok()) return;
    std::printf("The following information text was found in the source file:\n\t%s\n(End of message)\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace decoder::zeiss
