/*
 * Turns calendar dates, MS-DOS stamps, Windows file times and GPS seconds into one count of whole
 * seconds since 1970, and back into GPS week, second of week, date or text. The calendar
 * constructors all end in the one with six fields. What is read out starts from GetGpsSeconds,
 * which only shifts the origin.
 */
#include "converter/orbit/gps_time.h"

#include <array>

#include "io/narrow.h"
#include "platform/clock.h"

namespace converter {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kMjdOf1970 = 40587;
constexpr std::int64_t kGpsOrigin = (obs::kGpsOriginMjd - kMjdOf1970) * kDay;
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr std::uint64_t kFileTicksPerSecond = 10000000;
constexpr int kFirstDosYear = 1980;
constexpr int kFirstTmYear = 1900;

}  // namespace

// The fields are simply added up, so hour 24 gives 00:00:00 of the next day. The 64-bit factors
// keep the sums from overflowing an int.
CGpsTime::CGpsTime(int year, int month, int day, int hour, int minute, int second)
    : seconds_((obs::date_to_mjd(year, month, day) - std::int64_t{kMjdOf1970}) * kDay + hour * std::int64_t{3600} +
               minute * std::int64_t{60} + second) {}

// The time word packs 5 bits of hour, 6 of minute and 5 of double seconds: 0x6C2F is 13, 33 and
// 15, thus 13:33:30.
CGpsTime::CGpsTime(std::uint16_t dos_date, std::uint16_t dos_time)
    : CGpsTime(kFirstDosYear + (dos_date >> 9), (dos_date >> 5) & 0x0F, dos_date & 0x1F, dos_time >> 11,
               (dos_time >> 5) & 0x3F, 2 * (dos_time & 0x1F)) {}

CGpsTime::CGpsTime(const obs::DateTime& date)
    : CGpsTime(date.year, date.month, date.day, date.hour, date.minute, io::saturate<int>(date.second)) {}

// The division comes first and drops the fraction; its quotient fits a signed 64-bit integer, so a
// stamp before 1970 properly turns negative.
CGpsTime::CGpsTime(FileTime stamp)
    : seconds_(static_cast<std::int64_t>(stamp.ticks / kFileTicksPerSecond) - kSecondsFrom1601To1970) {}

CGpsTime CGpsTime::GetCurrentTime() {
    const std::tm now = platform::local_time();
    return {now.tm_year + kFirstTmYear, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec};
}

void CGpsTime::SetGpsSeconds(double t) {
    seconds_ = io::saturate<std::int64_t>(std::trunc(t) + static_cast<double>(kGpsOrigin));
}

double CGpsTime::GetGpsSeconds() const {
    return static_cast<double>(seconds_) - static_cast<double>(kGpsOrigin);
}

int CGpsTime::GetGpsWeek() const {
    return io::saturate<int>(week_of(GetGpsSeconds()));
}

double CGpsTime::GetSecondOfWeek() const {
    return seconds_of_week(GetGpsSeconds());
}

obs::DateTime CGpsTime::GetDate() const {
    return obs::gps_time_to_date(GetSecondOfWeek(), GetGpsWeek(), 0);
}

std::string CGpsTime::Format(const char* pattern) const {
    const obs::DateTime date = GetDate();
    std::tm fields{};
    fields.tm_year = date.year - kFirstTmYear;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_hour = date.hour;
    fields.tm_min = date.minute;
    fields.tm_sec = static_cast<int>(date.second);
    // A GPS week begins on Sunday, which strftime also counts as day 0: second 259200 is day 3, a
    // Wednesday.
    fields.tm_wday = io::saturate<int>(GetSecondOfWeek() / obs::kSecondsPerDay);
    fields.tm_yday = obs::day_of_year(date) - 1;

    std::array<char, 256> text{};
    // strftime gives length 0 when the text and its terminator exceed the buffer, so the result is
    // then empty.
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &fields)};
}

}  // namespace converter
