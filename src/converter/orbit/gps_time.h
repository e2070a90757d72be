#pragma once

#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

#include "converter/orbit/fold.h"
#include "obs/calendar.h"
#include "platform/export.h"

/// Times of the converter are continuous GPS seconds: week × 604800 + seconds of week.
namespace converter {

constexpr double gps_seconds(int week, double seconds) {
    return week * obs::kSecondsPerWeek + seconds;
}

/// Continuous seconds resolve only about 0.1 µs, so a tenth of a second comes out of a difference with noise on it.
inline double round_to_microsecond(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

inline double week_of(double time) {
    return std::floor(time / obs::kSecondsPerWeek);
}

inline double seconds_of_week(double time) {
    return time - week_of(time) * obs::kSecondsPerWeek;
}

/// The full week nearest to that of `time` (continuous GPS seconds) whose low bits a broadcast gives as `truncated`,
/// where those bits count `cycle` weeks (1024 for ten bits). It is never before week 0.
inline double resolve_week(double truncated, double time, double cycle) {
    const double week = fold_towards(truncated, week_of(time), cycle);
    return week < 0 ? week + cycle : week;
}

/// A difference of two times of week, brought into (-302400, 302400].
constexpr double within_half_week(double seconds) {
    if (seconds > obs::kHalfWeek) return seconds - obs::kSecondsPerWeek;
    return seconds <= -obs::kHalfWeek ? seconds + obs::kSecondsPerWeek : seconds;
}

/// The time stamp of a Windows file.
struct FileTime {
    std::uint64_t ticks = 0;  ///< of 100 ns, since 1601-01-01
};

/// A calendar time in whole seconds. Neither a time zone nor leap seconds enter, so every time has exactly one date.
class PELLANOR_EXPORT CGpsTime {
public:
    /// 1970-01-01 00:00:00.
    CGpsTime() = default;
    explicit CGpsTime(std::time_t seconds_since_1970) : seconds_(seconds_since_1970) {}
    CGpsTime(int year, int month, int day, int hour, int minute, int second);
    /// The packed date and time of an MS-DOS directory entry.
    CGpsTime(std::uint16_t dos_date, std::uint16_t dos_time);
    explicit CGpsTime(const obs::DateTime& date);
    explicit CGpsTime(FileTime stamp);

    /// What the clock on the user's wall shows.
    static CGpsTime GetCurrentTime();

    /// A fraction of a second is dropped.
    void SetGpsSeconds(double t);
    double GetGpsSeconds() const;
    int GetGpsWeek() const;
    double GetSecondOfWeek() const;

    obs::DateTime GetDate() const;

    /// As strftime does, in the locale of the process.
    std::string Format(const char* pattern) const;

    bool operator==(const CGpsTime&) const = default;

private:
    std::int64_t seconds_ = 0;  ///< since 1970-01-01 00:00:00
};

}  // namespace converter
