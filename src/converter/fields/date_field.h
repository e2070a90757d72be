#pragma once

#include "converter/fields/field.h"
#include "converter/fields/typed_sub_fields.h"

/// A date from 1980 to 2079 as days since 6 January 1980. A day that its month lacks becomes the last, with a beep.
class PELLANOR_EXPORT CFieldDate : public CField {
public:
    CFieldDate();
    void Format(double new_value) override;
    void Parse() override;

private:
    CUFieldMonth& month_;
    CUFieldInt& day_;
    CUFieldInt& year_;
};
