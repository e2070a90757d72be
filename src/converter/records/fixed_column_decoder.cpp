/*
 * Decodes text records whose fields stand at fixed offsets, and derives the Doppler that the
 * epochs lack. The decoding methods take the time from the record's head through read_time(), then
 * parse the body with a TextReader or as hexadecimal words, which go on to the functions of
 * nav_message. DecodeObs() alone uses state between calls: derive_dopplers() compares the epoch's
 * counters with those of the epoch before. Epochs must therefore come in file order, with Reset()
 * before another pass.
 */
#include "converter/records/fixed_column_decoder.h"

#include <cmath>

#include "converter/orbit/fold.h"
#include "converter/orbit/gps_constants.h"
#include "converter/orbit/gps_time.h"
#include "converter/records/vvar_text.h"
#include "io/text.h"

namespace converter {
namespace {

// Offsets in a record.
constexpr std::size_t kTime = 6;
constexpr std::size_t kBody = 20;
constexpr std::array<std::size_t, 3> kSubframes{26, 83, 140};
constexpr std::size_t kAlmanacWords = 29;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kMarkText = 39;

constexpr std::size_t kMarkTextLength = 11;
/// From the '*' of a satellite line up to its LF.
constexpr std::size_t kSatelliteLineLength = 39;
constexpr int kSnrOffset = 3;
/// This dialect's phase counter runs ten times as far as the others.
constexpr double kWidePhaseWrap = 1e8;
/// More than any orbit and any receiver clock give together, in hertz.
constexpr double kMaxDoppler = 20000;
/// A code and a phase that moved alike within this have followed the same signal, in cycles.
constexpr double kCodeAgreement = 1000;
constexpr ObsMask kAlwaysPresent = mask_of(kC1) | mask_of(kL1) | kHasSnr | kHasStatus;

io::TextReader reader_at(std::string_view record, std::size_t offset) {
    return io::TextReader(io::columns(record, offset));
}

// The head holds the week and then tenths of a second into it: 1234 means 123.4 s. If either field
// cannot be read there is no time, and the callers refuse the record.
std::optional<double> read_time(std::string_view record) {
    io::TextReader in = reader_at(record, kTime);
    const auto week = static_cast<std::uint16_t>(in.long_integer());
    const int tenths = in.integer();
    return in.ok() ? std::optional(gps_seconds(week, tenths / 10.0)) : std::nullopt;
}

// Stops at the first word that cannot be read, with the words before it already overwritten, so
// callers must drop `words` on false.
bool read_words(std::string_view record, std::size_t offset, SubframeWords& words) {
    io::TextReader in = reader_at(record, offset);
    for (std::uint32_t& word : words) {
        const std::optional<std::uint32_t> read = read_hex_word(in);
        if (!read) return false;
        word = *read;
    }
    return true;
}

// The channel is added only after every field has been read, so a damaged line leaves the epoch
// without that satellite, not with a half-filled channel.
void read_satellite(std::string_view line, CRawRec& epoch) {
    io::TextReader in = reader_at(line, 2);
    const double code = in.real();
    const double phase = in.real();
    const int satellite = in.integer();
    // The sum is taken in 64 bits because the field may hold any int, and the offset could
    // overflow one near its upper limit.
    const auto snr = static_cast<std::uint8_t>(in.integer() + std::int64_t{kSnrOffset});
    in.integer();  // not used
    const auto status = static_cast<std::uint8_t>(in.integer());
    if (!in.ok()) return;

    CRawChannel& channel = epoch.add_channel(satellite);
    channel.obs[kC1] = code;
    channel.obs[kL1] = phase;
    channel.snr = snr;
    channel.status = status;
    channel.mask = kAlwaysPresent;
}

/// How far a phase has moved in `dt` seconds, from the steps of its counter and of the code's, all in the receiver's
/// units. Beyond some ten seconds that can be more than half a wrap; the code then tells the whole wraps.
double phase_travel(double phase_step, double code_step, double dt) {
    const double code_seconds = fold_towards(code_step * kSecondsPerCodeUnit, 0, kCodeAmbiguity);
    // The code's change in seconds times the carrier frequency gives cycles, and the division
    // turns them into the counter's units, so that both steps can be compared.
    const double by_code = code_seconds * CGpsConstants::f1 / kCyclesPerPhaseUnit;
    // Picks the number of whole wraps that brings the phase step nearest to the code's estimate.
    // With an estimate near 150, a counter that went from 99999900 to 50 has a step of -99999850,
    // and one wrap of 1e8 makes it 150.
    const double guided = fold_towards(phase_step, by_code, kWidePhaseWrap);
    const bool agrees = std::abs(guided - by_code) * kCyclesPerPhaseUnit < kCodeAgreement;
    const bool possible = std::abs(guided / dt) * kHertzPerDopplerUnit < kMaxDoppler;
    // If the code disagrees or the speed is impossible, the shortest travel is taken, which is
    // right while the phase has moved less than half a wrap.
    return agrees && possible ? guided : fold_towards(phase_step, 0, kWidePhaseWrap);
}

}  // namespace

void CDecodeVarnelGpsData::Reset() {
    // Clearing the counters and the time keeps the first epoch of the next pass from getting a
    // Doppler against the last epoch of this one.
    previous_ = {};
    previous_time_ = 0;
}

void CDecodeVarnelGpsData::derive_dopplers(CRawRec& epoch) {
    const double dt = round_to_microsecond(epoch.time - previous_time_);
    // A time of 0 means that there is no earlier epoch. A zero `dt` comes from a repeated epoch
    // and would be a divisor below; a negative one is let through.
    const bool has_span = previous_time_ > 0 && dt != 0;
    // Built anew for each epoch, so a satellite that is absent once loses its counters. This keeps
    // `dt` true for every satellite, since all stored counters belong to previous_time_.
    PerSatellite<std::optional<Counters>> counters;
    for (CRawChannel& channel : epoch.channels) {
        // Such an index would reach past the end of the per-satellite tables. The channel stays in
        // the epoch, without a Doppler.
        if (channel.sat_index >= kSatellites) continue;
        const Counters now{channel.obs[kC1], channel.obs[kL1]};
        if (const std::optional<Counters>& before = previous_[channel.sat_index]; before && has_span) {
            channel.set(kD1, phase_travel(now.phase - before->phase, now.code - before->code, dt) / dt);
            channel.doppler_span = dt;
        }
        // A negative phase is not kept as a base, so the next epoch derives no Doppler for this
        // satellite.
        if (now.phase >= 0) counters[channel.sat_index] = now;
    }
    previous_ = counters;
    previous_time_ = epoch.time;
}

ObsMask CDecodeVarnelGpsData::DecodeObs(std::string_view record, CRawRec& epoch, DecodeMode mode) {
    const std::optional<double> time = read_time(record);
    // Refused before the epoch or the stored counters are touched, so the next Doppler simply
    // spans the gap.
    if (!time || epoch_letter(mode) != 'R') return 0;
    epoch.time = *time;
    epoch.aux_value = 0;
    epoch.interval_code = 0;

    epoch.channels.clear();
    // The list ends at the first line that does not begin with '*' or has no LF. A line of the
    // wrong length is passed over, and those after it are still read.
    for (std::string_view rest = io::columns(record, kBody); rest.starts_with('*');) {
        const std::size_t length = rest.find('\n');
        if (length == std::string_view::npos) break;
        if (length == kSatelliteLineLength) read_satellite(rest.substr(0, length), epoch);
        rest.remove_prefix(length + 1);
    }
    derive_dopplers(epoch);
    // The constant bits keep the mask nonzero even when no satellite line could be read, since 0
    // tells the caller that the record was not decoded.
    return epoch.obs_mask = epoch.finish() | kAlwaysPresent;
}

std::optional<int> CDecodeVarnelGpsData::DecodeEphemeris(std::string_view record, CSvEphemeris& ephemeris) {
    // Cleared first, so that each early return leaves the target marked invalid;
    // decode_ephemeris() sets it again if the subframes match.
    ephemeris.valid = false;
    const std::optional<double> time = read_time(record);
    io::TextReader in = reader_at(record, kBody);
    in.integer();  // not used
    const int satellite = in.integer();
    if (!time || !in.ok()) return std::nullopt;

    EphemerisWords words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!read_words(record, kSubframes[i], words[i])) return std::nullopt;
    }
    ephemeris.transmit_time = *time;
    return decode_ephemeris(satellite, words, ephemeris);
}

std::optional<int> CDecodeVarnelGpsData::DecodeAlmanac(std::string_view record, CSvAlmanac& almanac) {
    almanac.valid = false;
    const std::optional<double> time = read_time(record);
    io::TextReader in = reader_at(record, kBody);
    const int satellite = in.integer();
    // The almanac's own week stands in the body and may differ from the week in the record's head,
    // which dates only the transmission.
    const auto week = static_cast<std::uint16_t>(in.integer());
    SubframeWords words{};
    if (!time || !in.ok() || !read_words(record, kAlmanacWords, words)) return std::nullopt;
    almanac.transmit_time = *time;
    return decode_almanac(satellite, week, words, almanac);
}

void CDecodeVarnelGpsData::decode_dated_page(double record_time, const SubframeWords& words, CIonoUtcData& page) {
    decode_iono_utc(words, page);
    // The page gives just eight bits of its week, so the whole week comes from the record: week
    // 2000 with a utc_tot of 40960 s gives 2000 weeks plus 40960 s. The page's utc_week is left as
    // broadcast.
    page.utc_ref_time = week_of(record_time) * obs::kSecondsPerWeek + page.utc_tot;
}

bool CDecodeVarnelGpsData::DecodeIonoUtc(std::string_view record, CIonoUtcData& page) {
    const std::optional<double> time = read_time(record);
    SubframeWords words{};
    if (!time || !read_words(record, kBody, words)) return false;
    decode_dated_page(*time, words, page);
    return true;
}

bool CDecodeVarnelGpsData::DecodeSite(std::string_view record, CSiteRecord& site) {
    const std::optional<double> time = read_time(record);
    if (!time) return false;
    site.time = *time;
    site.code = kSiteMark;
    // Another letter can also mark a site record; its description is left as the caller had it.
    if (io::column(record, kTextLetterOffset) == 'M')
        site.description = io::columns(record, kMarkText, kMarkTextLength);
    return true;
}

bool CDecodeVarnelGpsData::DecodeAntennaHeight(std::string_view record, CSiteRecord& site) {
    const std::optional<double> time = read_time(record);
    const std::string_view millimetres = io::columns(record, record.find_first_not_of(' ', kHeight));
    // Demands a digit first, which refuses a sign or other text before the conversion. A field of
    // 1543 then gives 1.543 m.
    if (!time || !platform::is_digit(io::column(millimetres, 0))) return false;
    site.time = *time;
    site.code = kSiteAntennaHeight;
    site.value = io::to_int(millimetres) / 1000.0;
    return true;
}

}  // namespace converter
