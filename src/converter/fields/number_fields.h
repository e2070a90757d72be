#pragma once

#include <cstdint>

#include "converter/fields/field.h"
#include "converter/fields/typed_sub_fields.h"

/// One number with decimals.
class PELLANOR_EXPORT CFieldReal : public CField {
public:
    void Format(double new_value) override;
    void Parse() override;

protected:
    CFieldReal(std::string_view layout, std::string_view widths, int start, int length, int decimals, double min,
               double max);

    CUFieldReal& number_;
};

/// A height in metres, -999.999 to 9999.999.
class PELLANOR_EXPORT CFieldAlt : public CFieldReal {
public:
    CFieldAlt();
};

/// A coordinate or a distance in metres.
class PELLANOR_EXPORT CFieldXm : public CFieldReal {
public:
    CFieldXm();
};

/// A scale factor, 0.5 to 1.5.
class PELLANOR_EXPORT CFieldScale : public CFieldReal {
public:
    CFieldScale();
};

/// An elevation in degrees, -90 to 90.
class PELLANOR_EXPORT CFieldElev : public CFieldReal {
public:
    CFieldElev();
};

/// A rotation in seconds of arc.
class PELLANOR_EXPORT CFieldRot : public CFieldReal {
public:
    CFieldRot();
};

/// A number in a unit of the caller's choice; metres at first.
class PELLANOR_EXPORT CFieldUser : public CFieldReal {
public:
    CFieldUser();

    /// Two characters of the unit are shown, and 12 decimals at the most. The text then reads zero.
    virtual void SetUnit(double value_per_unit, std::string_view unit, int decimals);
};

/// A whole number with as many digits as `max` has, which is 1 to 10^17 - 1.
class PELLANOR_EXPORT CFieldUint : public CField {
public:
    CFieldUint(std::int64_t min, std::int64_t max);
    void Format(double new_value) override;
    void Parse() override;

private:
    CUFieldInt& number_;
};
