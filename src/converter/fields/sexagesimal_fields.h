#pragma once

#include "converter/fields/field.h"
#include "converter/fields/typed_sub_fields.h"

/// Degrees or hours, minutes and seconds of the magnitude of a value. When the first part holds its limit, parsing
/// sets the other two to zero.
class PELLANOR_EXPORT CFieldSexagesimal : public CField {
public:
    void Format(double new_value) override;
    void Parse() override;

protected:
    struct Layout {
        std::string_view text;
        std::string_view mask;
        double scale;
        int digits;  ///< of the first part
        int limit;
        int decimals;  ///< of the seconds
    };

    explicit CFieldSexagesimal(const Layout& layout);

    /// Brings `display` into the range that the field shows.
    virtual void Reduce() {}

    CUFieldChar* hemisphere_ = nullptr;  ///< allows the positive letter first and the negative one third

private:
    void ShowSeconds(double seconds);

    CUFieldInt& whole_;
    CUFieldInt& minutes_;
    CUFieldInt* whole_seconds_ = nullptr;  ///< one of these two exists
    CUFieldReal* real_seconds_ = nullptr;
};

/// Latitude in radians, north positive.
class PELLANOR_EXPORT CFieldLat : public CFieldSexagesimal {
public:
    CFieldLat();
};

/// Longitude in radians, east positive; shown within 180 degrees of Greenwich.
class PELLANOR_EXPORT CFieldLong : public CFieldSexagesimal {
public:
    CFieldLong();

protected:
    void Reduce() override;
};

/// An angle in radians, shown from 0 to 360 degrees.
class PELLANOR_EXPORT CFieldSkew : public CFieldSexagesimal {
public:
    CFieldSkew();

protected:
    void Reduce() override;
};

/// Time of day in seconds, shown to a tenth.
class PELLANOR_EXPORT CFieldTime : public CFieldSexagesimal {
public:
    CFieldTime();
};

/// Time of day in seconds, shown whole.
class PELLANOR_EXPORT CFieldTime2 : public CFieldSexagesimal {
public:
    CFieldTime2();
};

/// Shows an angle as "+" or "-", degrees and rounded minutes, for a field that has such sub-parts.
PELLANOR_EXPORT void ShowSignedDegreesMinutes(double angle_degrees, CUFieldChar& sign, CUFieldInt& degrees,
                                              CUFieldInt& minutes);
