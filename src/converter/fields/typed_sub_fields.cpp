/*
 * Gives a span of field text a typed value: a character, a whole number, a decimal number or a
 * month. Validate first tidies the typed characters, then reads them, and stores a value only once
 * they are accepted. The two number kinds then pass the value through limited and write it back
 * with Show, so the text and the stored value agree. The month kind instead completes a name from
 * the owner's caret position.
 */
#include "converter/fields/typed_sub_fields.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>

#include "converter/fields/beep.h"
#include "converter/fields/field.h"
#include "io/text_reader.h"
#include "platform/ascii.h"
#include "platform/format.h"

namespace {

constexpr std::size_t kMostAllowedCharacters = 19;
constexpr int kMonthLetters = 3;
constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

/// The first month whose name begins so; 0 when there is none.
int month_beginning(std::string_view letters) {
    // The order of the table decides between names that begin alike: "j" gives 1 and "ju" gives 6,
    // so July needs all three letters.
    const auto found =
        std::find_if(kMonths.begin(), kMonths.end(), [&](std::string_view name) { return name.starts_with(letters); });
    return found == kMonths.end() ? 0 : static_cast<int>(found - kMonths.begin()) + 1;
}

bool is_month(int number) {
    return number >= 1 && number <= std::ssize(kMonths);
}

template <typename Number>
Number limited(Number number, Number min, Number max) {
    // A NaN fails both comparisons here and the one below, so it becomes min.
    if (number >= min && number <= max) return number;
    FieldBeep();
    return number > max ? max : min;
}

}  // namespace

CUFieldChar::CUFieldChar(int position, std::string_view characters, CField* field)
    : CUField(position, 1, field), allowed(characters.substr(0, kMostAllowedCharacters)) {
    // When the owner's text holds a character outside the set, value keeps its initial '\0'.
    CUFieldChar::Validate();
}

bool CUFieldChar::Validate() {
    // The lookup comes before the change to a capital, so a set that takes 'n' must also list 'N',
    // which is what the next call finds.
    if (allowed.find(At(start)) == std::string::npos) return false;
    Show(platform::to_upper(At(start)));
    return true;
}

void CUFieldChar::Show(char character) {
    At(start) = value = character;
}

CUFieldInt::CUFieldInt(int first, int width, std::int64_t lowest, std::int64_t highest, CField* field)
    : CUField(first, width, field), min(lowest), max(highest), value(io::TextReader(Span()).long_integer()) {}

bool CUFieldInt::Validate() {
    bool negative = false;
    if (!CheckIntText(start, end, negative)) return false;
    Show(limited(io::TextReader(Span()).long_integer(), min, max));
    return true;
}

void CUFieldInt::Show(std::int64_t number) {
    value = number;
    // Short numbers are padded on the left. A number wider than the span shows as asterisks but is
    // still stored: 1234 in a width of 3 gives "***".
    Write(platform::format("%*" PRId64, length, number));
}

// The point's place is counted from the end: a width of 6 from position 0 with 2 places puts it at
// 3, as in "123.45".
CUFieldReal::CUFieldReal(int first, int width, int places, double lowest, double highest, CField* field)
    : CUField(first, width, field),
      decimal_pos(end - places),
      decimals(places),
      min(lowest),
      max(highest),
      value(io::to_double(Span())) {}

bool CUFieldReal::Validate() {
    bool negative = false;
    // Without decimals the point is taken to lie just past the span, so every position is checked
    // as part of a whole number.
    if (!CheckRealText(start, end, decimals > 0 ? decimal_pos : end + 1, negative)) return false;
    if (At(decimal_pos) == ',') At(decimal_pos) = '.';  // a text set from outside must not lose its decimals
    Show(limited(io::to_double(Span()), min, max));
    return true;
}

bool CUFieldReal::CaretOnPoint() const {
    return decimals > 0 && owner->caret == decimal_pos;
}

bool CUFieldReal::MoveLeft() {
    // A step that lands on the point is followed by a second one: with the point at 3, the caret
    // goes from 4 to 2.
    return CUField::MoveLeft() && (!CaretOnPoint() || CUField::MoveLeft());
}

bool CUFieldReal::MoveRight() {
    return CUField::MoveRight() && (!CaretOnPoint() || CUField::MoveRight());
}

bool CUFieldReal::HasCaret() const {
    return CUField::HasCaret() && !CaretOnPoint();
}

void CUFieldReal::Show(double number) {
    value = number;
    // Infinities and NaN have no digits to show, so an empty text makes Write fill the span with
    // asterisks.
    Write(std::isfinite(number) ? platform::format("%*.*f", length, decimals, number) : "");
}

// A text that names no month counts as January. The index must be declared before month, which
// copies it.
CUFieldMonth::CUFieldMonth(int first, CField* field)
    : CUField(first, kMonthLetters, field), index(std::max(month_beginning(Span()), 1)), month(index) {}

bool CUFieldMonth::Validate() {
    for (int position = start; position <= end; ++position) {
        if (!platform::is_letter(At(position))) return false;
        // Setting this bit turns 'J' into 'j' and leaves a small letter as it is, to match the
        // table.
        At(position) |= 'a' - 'A';
    }
    if (const int named = month_beginning(Span()); named != 0) {
        month = index = named;
        return true;
    }
    // Counts the letters from the start through the one under the caret. If "jan" is overtyped to
    // "man" with the caret on the 'm', typed is 1 and the name becomes "mar"; with the caret on
    // the third letter nothing is completed.
    const int typed = owner->caret - start + 1;
    const int completed = typed == 1 || typed == 2 ? month_beginning(Span().substr(0, typed)) : 0;
    if (completed == 0) return false;
    if (typed == 1) {
        SetMonth(completed);
    } else {
        SetThirdLetter(kMonths[completed - 1].back(), completed);
    }
    month = index;
    return true;
}

void CUFieldMonth::Show(int number) {
    // The stored month stays as it was when the number is out of range.
    if (!is_month(number)) return ShowOverflow();
    month = index = number;
    Write(kMonths[number - 1]);
}

void CUFieldMonth::SetMonth(int number) {
    if (!is_month(number)) return;
    // Only index follows the text here; month changes once Validate accepts the completion.
    PutFieldText(owner->text, owner->caret, "%.3s", kMonths[number - 1].data());
    index = number;
}

void CUFieldMonth::SetThirdLetter(char letter, int number) {
    PutFieldText(owner->text, owner->caret + 1, "%c", letter);
    index = number;
}
