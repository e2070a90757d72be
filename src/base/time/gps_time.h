#pragma once

#include <cstdint>
#include <string>

#include "platform/export.h"

/// A time scale. There is no table of leap seconds: the caller sets the offsets.
enum TT_TYPE : int {
    TT_GPS,
    TT_UTC,      ///< GPS time + tTime::UTC_offset
    TT_LOCAL,    ///< GPS time + tTime::LOCAL_offset
    TT_DEFAULT,  ///< the scale held in tTime::ttype
};

/// An instant, held as GPS week and seconds of week. Week 0 begins on 1980-01-06 00:00.
///
/// The calendar getters take a `step` in seconds: a time that lies within one step below a whole second reads as
/// that second, so that 59.9996 s shows as the next minute. A step of 0 never rounds.
///
/// The static members are shared by all threads without locking.
class PELLANOR_EXPORT tTime {
public:
    static constexpr double kDefaultStep = 0.001;

    /// The wall clock of this computer, in whole seconds, taken as a time of the scale.
    tTime();
    explicit tTime(TT_TYPE scale);

    /// A copy is normalised to seconds in [0, 604800); an assignment takes week and seconds as they are.
    tTime(const tTime& other);
    tTime& operator=(const tTime& other);

    /// Seconds since the start of week 0. A negative time keeps negative seconds of week.
    tTime(double continuous_seconds);
    tTime(int week, double seconds);
    tTime(int year, int month, int day, TT_TYPE scale = TT_DEFAULT);
    tTime(int year, int month, int day, int hour, int minute, double seconds, TT_TYPE scale = TT_DEFAULT);
    tTime(int year, int month, int day, int hour, int minute, int seconds, double milliseconds, TT_TYPE scale);

    /// GPS time from a day of the four-year leap cycle, as GLONASS counts: 1 is 1 January of the leap year.
    /// The cycle is the one that brings the day nearest to `reference_year`.
    tTime(int reference_year, int cycle_day, int hour, int minute, double seconds);

    int get_GPSweek() const;
    double get_GPSsecs() const;
    /// Seconds since the start of week 0.
    double get_roguetime() const;
    /// Modified Julian date.
    double get_mjd(TT_TYPE scale = TT_DEFAULT) const;

    void get_caldat(int& year, int& month, int& day, int& hour, int& minute, double& seconds,
                    TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    void get_caldat(int& year, int& month, int& day, int& hour, int& minute, int& seconds, TT_TYPE scale = TT_DEFAULT,
                    double step = kDefaultStep) const;

    int get_year(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    int get_month(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    int get_day(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    int get_hour(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    int get_min(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    /// Seconds of the minute, with their fraction.
    double get_secs(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    int get_int_secs(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    /// Milliseconds of the second.
    double get_msecs(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    /// 1 is 1 January.
    int get_day_of_year(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    /// 0 is Sunday.
    int get_day_of_week(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;

    /// Write through the pointers that are not null, and return 1.
    int get_date(int* year, int* month, int* day, TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    int get_time(int* hour, int* minute, int* second, int* millisecond, TT_TYPE scale = TT_DEFAULT,
                 double step = kDefaultStep) const;

    /// Texts in `dateFormat` and `timeFormat`, with the seconds rounded; empty when none can be made.
    std::string get_date(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    std::string get_time(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    /// Both texts, joined by the delimiter. A time that shows as midnight has the date of the day that it begins.
    std::string get_datetime(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;
    std::string get_timedate(TT_TYPE scale = TT_DEFAULT, double step = kDefaultStep) const;

    /// Give a reference to `tTime_buffer`, which the next sum or difference overwrites.
    tTime& operator+(const tTime& other) const;
    tTime& operator-(const tTime& other) const;

    /// Reads three words in `order`, a text of the letters d, m and y, and returns 1. The year stays as written; a
    /// month may be "jan" to "dec", and any other word gives 13. An empty order stands for that of the user's locale,
    /// and makes the locale's date separator the delimiter.
    static int convert_date(const std::string& text, int& year, int& month, int& day, const std::string& order = {});
    /// Reads hour, minute, seconds and their decimals, and returns 1. What is missing or unreadable counts as 0.
    static int convert_time(const std::string& text, int& hour, int& minute, double& seconds);

    static void set_dateformat(const char* format);
    static void set_timeformat(const char* format);
    static void set_delimiter(const std::string& text);
    static void set_UTC_offset(double seconds);
    static void set_LOCAL_offset(double seconds);
    /// TT_DEFAULT itself is ignored.
    static void set_default_type(TT_TYPE scale);
    static std::string get_dateformat();
    static std::string get_timeformat();
    static std::string get_delimiter();
    static double get_UTC_offset();
    static double get_LOCAL_offset();
    static TT_TYPE get_default_type();

    static std::string dateFormat;  ///< for strftime; empty for the short date of the user's locale
    static std::string timeFormat;  ///< for strftime; empty for the time of the user's locale
    static double UTC_offset;       ///< UTC - GPS time, seconds
    static double LOCAL_offset;     ///< local time - GPS time, seconds
    static TT_TYPE ttype;
    static tTime tTime_buffer;

protected:
    /// Goes from GPS time into the scale, or with `flag` 0 from the scale into GPS time.
    void add_offset(TT_TYPE scale, int flag);
    /// The same as `add_offset(scale, 1)`.
    void subtract_offset(TT_TYPE scale);

    /// The calendar is Julian before 15 October 1582 and has no year 0.
    static void calculate_caldat(int week, double seconds_of_week, int& year, int& month, int& day, int& hour,
                                 int& minute, double& seconds);
    /// The modified Julian date of a Gregorian date.
    static double cal2mjl(int year, int month, int day, int hour, int minute, double seconds);

private:
    struct Calendar {
        int year, month, day, hour, minute;
        double seconds;
    };

    void set(double week, double seconds);
    tTime in_scale(TT_TYPE scale) const;
    Calendar calendar(TT_TYPE scale, double step) const;
    /// Whole days since the start of week 0.
    double day_number(TT_TYPE scale, double step) const;

    static std::string delimiter_;

    std::int32_t week_ = 0;
    double seconds_ = 0;
};

/// Equality allows a microsecond; the order is exact. Each gives 1 or 0.
PELLANOR_EXPORT int operator==(const tTime& a, const tTime& b);
PELLANOR_EXPORT int operator!=(const tTime& a, const tTime& b);
PELLANOR_EXPORT int operator<(const tTime& a, const tTime& b);
PELLANOR_EXPORT int operator>(const tTime& a, const tTime& b);
PELLANOR_EXPORT int operator<=(const tTime& a, const tTime& b);
PELLANOR_EXPORT int operator>=(const tTime& a, const tTime& b);
