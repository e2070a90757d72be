#include "decoder/formats/rinex/epoch_writer.h"

#include <cmath>
#include <utility>

#include "decoder/formats/rinex/layout.h"
#include "io/fixed_point.h"
#include "obs/calendar.h"
#include "platform/file.h"
#include "platform/system_reason.h"

namespace decoder::rinex {
namespace {

// Values outside these limits are no measurements.
constexpr double kLargestCode = 9e9;           // m
constexpr double kLargestDoppler = 30000;      // Hz
constexpr double kSmallestDoppler = 0.000001;  // Hz

/// A phase that does not fit its columns is brought back by a multiple of this, as RINEX 2.11 prescribes.
constexpr double kPhaseStep = 1e9;
/// Flag bytes from this on say that there is no phase.
constexpr int kFirstInvalidFlag = 8;

/// Where a satellite's value with that index begins; each full line before it has a line end.
constexpr std::size_t field_offset(std::size_t index) {
    return index * kFieldWidth + index / kValuesPerLine;
}

/// Appends a blank and a number as " %2d" prints them, or as " %02d" with a `pad` of '0': in one step where the number
/// has at most two digits, as every part of a date has.
void append_part(std::string& text, int number, char pad = ' ') {
    constexpr int kTwoDigitsEnd = 100;
    if (number < 0 || number >= kTwoDigitsEnd) {
        text += ' ';
        return io::append_integer(text, number, 2, pad);
    }
    const std::array<char, 3> part{' ', number < 10 ? pad : static_cast<char>('0' + number / 10),
                                   static_cast<char>('0' + number % 10)};
    text.append(part.data(), part.size());
}

}  // namespace

Failure write_failure(const std::string& path) {
    return Failure(DEC_ERR_WRITE_OBS, "the RINEX file " + path + " could not be written: " + platform::system_reason());
}

EpochWriter::EpochWriter(std::FILE* file, const obs::OBSERVATION_HEADER& header, std::string path)
    : file_(file),
      path_(std::move(path)),
      week_(header.gps_week),
      from_rinex_(header.decode_pgm == kReaderTag),
      types_(written_types(header)) {
    for (std::size_t i = 1; i <= types_.size(); ++i) {
        blank_values_.append(kFieldWidth, ' ');
        if (i % kValuesPerLine == 0 || i == types_.size()) blank_values_ += '\n';
    }
}

void EpochWriter::write(const obs::ObsRecord& epoch) {
    if (!write_rinex_obs_epoch(epoch)) throw write_failure(path_);
}

bool EpochWriter::write_rinex_obs_epoch(const obs::ObsRecord& epoch) {
    text_.clear();
    print_epoch_lines(epoch);
    for (const obs::ObsSlot& slot : epoch.slots) print_values(slot);
    if (!first_time_) first_time_ = epoch.time;
    last_time_ = epoch.time;
    return platform::write_text(file_, text_);
}

void EpochWriter::print_epoch_lines(const obs::ObsRecord& epoch) {
    const obs::DateTime t = obs::gps_time_to_date(epoch.time, week_);
    const double whole_second = std::floor(t.second);
    // As " %02d %2d %2d %2d %2d %2d.%07ld  0%3d" would print it; printf took near a tenth of a conversion's time.
    append_part(text_, t.year % 100, '0');
    for (const int part : {t.month, t.day, t.hour, t.minute, static_cast<int>(whole_second)}) append_part(text_, part);
    text_ += '.';
    io::append_integer(text_, std::lround((t.second - whole_second) * 1e7), 7, '0');
    text_ += "  0";
    io::append_integer(text_, epoch.num_sats(), 3);
    for (std::size_t i = 0; i < epoch.slots.size(); ++i) {
        if (i > 0 && i % kSatellitesPerLine == 0) text_.append("\n").append(kSatelliteColumn, ' ');
        text_ += rinex_sat_name(epoch.slots[i].satellite);
    }
    text_ += '\n';
}

void EpochWriter::print_values(const obs::ObsSlot& slot) {
    const std::size_t start = text_.size();
    text_ += blank_values_;
    // Held apart from the members: any character stored could be one of them for all the compiler knows, and it would
    // read them again after each.
    char* const values = text_.data() + start;
    const std::span<const WrittenType> types(types_);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const std::span<char> field(values + field_offset(i), kFieldWidth);
        const int index = types[i].index;
        if (types[i].kind == 'L') {
            print_carrier(field, slot, index);
        } else if (types[i].kind == 'D') {
            const double doppler = slot.doppler[index];
            const bool measured = std::abs(doppler) >= kSmallestDoppler && std::abs(doppler) <= kLargestDoppler;
            io::print_thousandths(field.first(kValueWidth), measured ? doppler : 0.0);
        } else if (const double code = slot.code[index]; code != 0 && std::abs(code) <= kLargestCode) {
            io::print_thousandths(field.first(kValueWidth), code);
        }
    }
}

void EpochWriter::print_carrier(std::span<char> field, const obs::ObsSlot& slot, int index) {
    int flags = slot.flags[index];
    if (flags >= kFirstInvalidFlag) {
        io::print_thousandths(field.first(kValueWidth), 0.0);
        flags = 0;
    } else {
        const double phase = slot.carrier[index];
        double written = phase;
        if (!io::print_thousandths(field.first(kValueWidth), phase)) {
            written = std::fmod(phase, kPhaseStep);
            io::print_thousandths(field.first(kValueWidth), written);
        }
        if (std::exchange(taken_off_[slot.satellite][index], phase - written) != phase - written)
            flags |= obs::kLossOfLock;
    }
    field[kValueWidth] = static_cast<char>('0' + flags);
    field[kValueWidth + 1] = from_rinex_ ? restored_ssi(slot.snr[index]) : snr_to_ssi(slot.snr[index]);
}

}  // namespace decoder::rinex
