#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/export.h"

enum tLenType : int {
    LT_DEFAULT,  ///< stands for tLen::default_type
    LT_USER1,
    LT_USER2,
    LT_USER3,
    LT_USER4,
    LT_USER5,
    LT_USER6,
    LT_USER7,
    LT_USER8,
    LT_USER9,
    LT_USER10,
    LT_MM,
    LT_CM,
    LT_DM,
    LT_M,
    LT_KM,
    LT_IN,
    LT_FT,  ///< the international foot, 0.3048 m
    LT_MI,
    LT_US_IN,
    LT_US_FT,  ///< the U.S. survey foot, 1200/3937 m
    LT_US_MI,
};

/// Lengths in the units that have a number. A number that names no unit, or a user unit that is not installed,
/// converts to infinity and has the texts "Invalid". The tables are shared by all threads without locking.
class PELLANOR_EXPORT tLen {
public:
    static constexpr int kUserUnits = 10;

    tLen() = default;
    tLen(const tLen& other) = default;
    tLen& operator=(const tLen& other);

    static double ToM(double value, tLenType unit = LT_DEFAULT);
    static double FromM(double metres, tLenType unit = LT_DEFAULT);
    /// 1 with the metres per unit, or 0 with 0.0.
    static int GetFactor(tLenType unit, double& metres_per_unit);
    /// "ft"
    static const char* UnitText(tLenType unit = LT_DEFAULT);
    /// "International Foot"
    static const char* DescText(tLenType unit = LT_DEFAULT);

    /// Installs or replaces a user unit, cutting the texts to 9 and 49 characters. Returns 1, or 0 for a number that
    /// is no user unit's and for a null text.
    static int InitUserUnit(tLenType unit, double metres_per_unit, const char* short_text, const char* long_text);
    /// Takes any number, and returns 1.
    static int SetDefault(tLenType unit);

    /// Halves go up, also below zero.
    static double Round(double value, int decimals);
    /// Fixed-point text, in a buffer that the next call overwrites. Negative decimals count as 0.
    static const char* TextF(double value, int decimals);
    /// The decimals that show the resolution in the unit: negative when it is more than one unit, 20 at the most.
    static int DecimalPlaces(tLenType unit, double resolution_mm);

    /// Element 0 belongs to LT_USER1.
    static std::array<int, kUserUnits> user_installed;
    static std::array<double, kUserUnits> user_factor;  ///< metres per unit
    static std::array<std::array<char, 10>, kUserUnits> user_text_short;
    static std::array<std::array<char, 50>, kUserUnits> user_text_long;
    static tLenType default_type;

protected:
    std::int32_t value_ = 0;
};

/// A unit of length that stands on its own, outside the tables of tLen.
class PELLANOR_EXPORT tLenUnit {
public:
    /// A factor below 1e-30 in magnitude, or NaN, becomes 1e-30; a null text becomes "Invalid".
    tLenUnit(double metres_per_unit, const char* short_text, const char* long_text);
    tLenUnit(const tLenUnit& other);
    tLenUnit& operator=(const tLenUnit& other);
    virtual ~tLenUnit();

    double ToM(double value) const;
    double FromM(double metres) const;
    double GetFactor() const;
    const char* UnitText() const;
    const char* DescText() const;
    /// As tLen::DecimalPlaces.
    int DecimalPlaces(double resolution_mm) const;

private:
    double metres_per_unit_;
    std::string short_text_;
    std::string long_text_;
};
