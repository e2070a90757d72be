/*
 * Defines the fields that consist of one number. Each constructor gives the layout, the width mask
 * and the place and limits of a single sub-part. Format divides by the scale and shows the
 * quotient, and Parse multiplies the sub-part's number by the scale again.
 */
#include "converter/fields/number_fields.h"

#include <algorithm>
#include <cmath>

#include "io/narrow.h"

namespace {

constexpr std::string_view kMetresText = "          0.000 m ";
constexpr double kLeastMetres = -999999999.999;
constexpr double kMostMetres = 9999999999.999;
constexpr int kMostDecimals = 12;

int digits_of(std::int64_t max) {
    // One position stays free for the character in front of the digits. A max of 999 gives three
    // digits in a text of four characters, and a max below 1 still gets one digit.
    constexpr int kMostDigits = CField::kMaxLength - 1;
    return std::min(static_cast<int>(std::to_string(std::max<std::int64_t>(max, 1)).size()), kMostDigits);
}

}  // namespace

CFieldReal::CFieldReal(std::string_view layout, std::string_view widths, int start, int length, int decimals,
                       double min, double max)
    : CField(layout, widths, 1), number_(Add<CUFieldReal>(start, length, decimals, min, max)) {}

void CFieldReal::Format(double new_value) {
    CField::Format(new_value);
    number_.Show(display);
}

void CFieldReal::Parse() {
    value = scale * number_.value;
}

CFieldAlt::CFieldAlt() : CFieldReal(kMetresText, "00000000000.000 m ", 5, 10, 3, -999.999, 9999.999) {}

CFieldXm::CFieldXm() : CFieldReal(kMetresText, "00000000000.000 mm", 1, 14, 3, kLeastMetres, kMostMetres) {}

CFieldScale::CFieldScale() : CFieldReal("  1.000000000000  ", "000.000000000000  ", 2, 14, 12, 0.5, 1.5) {}

CFieldElev::CFieldElev() : CFieldReal("          5.0 \xB0   ", "00000000000.0000  ", 8, 5, 1, -90, 90) {}

CFieldRot::CFieldRot() : CFieldReal("        0.000000 \"", "000000000.000000 \"", 2, 14, 6, -999999, 9999999) {}

CFieldUser::CFieldUser() : CFieldReal(kMetresText, "000000000000000 mm", 1, 14, 3, kLeastMetres, kMostMetres) {}

void CFieldUser::SetUnit(double value_per_unit, std::string_view unit, int decimals) {
    // With a scale of 1000, a value of 2500 is shown as 2.5 and parsed back to 2500.
    scale = value_per_unit;
    number_.decimals = std::clamp(decimals, 0, kMostDecimals);
    // The last digit stays where it is and the point moves: with 3 decimals it stands three
    // positions before the end.
    number_.decimal_pos = number_.end - number_.decimals;
    // The limits shrink tenfold with each decimal, as the width is fixed: 1e13 with none, 1e10
    // with three.
    number_.max = 1e13 / std::pow(10, number_.decimals);
    number_.min = -number_.max;
    number_.Show(0);
    // Pads a unit of one letter and cuts a longer one to two, so nothing of the previous unit
    // remains.
    PutFieldText(text, number_.end + 1, " %-2.2s", std::string(unit).c_str());
    if (!number_.HasCaret()) MoveToPart(0);  // the point has moved under the caret
}

CFieldUint::CFieldUint(std::int64_t min, std::int64_t max)
    : CField(std::string(digits_of(max), ' ') + "0", std::string(digits_of(max) + 1, '0'), 1),
      number_(Add<CUFieldInt>(1, digits_of(max), min, max)) {}

void CFieldUint::Format(double new_value) {
    CField::Format(new_value);
    // NaN and infinity have no whole number to convert to, so they leave here as asterisks.
    if (!std::isfinite(display)) return ShowOverflow();
    number_.Show(io::saturate<std::int64_t>(display + 0.5));
}

void CFieldUint::Parse() {
    value = static_cast<double>(number_.value) * scale;
}
