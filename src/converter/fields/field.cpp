/*
 * Edits a fixed text whose changeable characters belong to sub-parts. New characters go into the
 * text first, then the sub-parts validate them, and Parse computes the value only if they pass;
 * otherwise SetText falls back to zero and Type to the text before the key. The caret and the
 * number of the current sub-part have to move together, since typing consults just that sub-part.
 */
#include "converter/fields/field.h"

#include <algorithm>
#include <cstdarg>
#include <span>
#include <utility>

#include "converter/fields/beep.h"
#include "platform/format.h"

namespace {

// The array starts as zeros and is one longer than the copy may be, so the text stays terminated
// and anything past 18 characters is cut.
CField::Text text_of(std::string_view characters) {
    CField::Text text{};
    characters.copy(text.data(), CField::kMaxLength);
    return text;
}

}  // namespace

void PutFieldText(CField::Text& text, int position, const char* pattern, ...) {
    if (position < 0 || position >= CField::kMaxLength) return;
    std::va_list arguments;
    va_start(arguments, pattern);
    const std::string printed = platform::vformat(pattern, arguments);
    va_end(arguments);
    // Copies no final zero, so the characters behind the printed ones keep their place in the
    // layout.
    printed.copy(&text[position], CField::kMaxLength - position);
}

CField::CField() = default;

CField::CField(std::string_view layout, std::string_view widths, double value_per_display)
    : text(text_of(layout)), mask(text_of(widths)), scale(value_per_display) {}

CField::~CField() = default;

void CField::Format(double new_value) {
    value = new_value;
    // A scale of zero would divide by zero, so the value is then shown as it is.
    display = scale != 0 ? value / scale : value;
}

void CField::Parse() {}

std::string CField::GetText() const {
    return text.data();
}

double CField::GetValue() const {
    return value;
}

bool CField::ValidateAll() {
    // Unused slots hold null pointers, so only the first count are visited. With no sub-parts the
    // check passes for whatever text is given.
    const auto used = std::span(parts).first(count);
    return std::all_of(used.begin(), used.end(), [](const auto& part) { return part->Validate(); });
}

bool CField::SetText(std::string_view new_text) {
    const Text layout = std::exchange(text, text_of(new_text));
    const int old_caret = caret;
    if (!new_text.empty() && ValidateAll()) {
        Parse();
        return true;
    }
    // Formatting writes the numbers only, so the signs and units between them are put back first.
    text = layout;
    caret = old_caret;
    Format(0);
    return false;
}

bool CField::Type(char character) {
    if (count == 0 || !parts[current]->HasCaret()) return false;
    // Kept because Format(0) below overwrites value; a refused key needs it to bring the asterisks
    // back.
    const double old_value = value;
    const bool overflowed = GetText().find(CUField::kOverflow) != std::string::npos;
    if (overflowed) Format(0);  // asterisks cannot be edited into a number one by one

    const Text old_text = text;
    text[caret] = character;
    if (!parts[current]->Validate()) {
        text = old_text;
        if (overflowed) Format(old_value);
        FieldBeep();
        return false;
    }
    Parse();
    MoveRight();
    return true;
}

void CField::MoveLeft() {
    // The sub-part tries to move first. Only when it cannot does the caret jump to the end of the
    // previous one, skipping the fixed characters between them.
    if (count == 0 || parts[current]->MoveLeft() || current == 0) return;
    caret = parts[--current]->end;
}

void CField::MoveRight() {
    if (count > 0 && !parts[current]->MoveRight()) MoveToPart(current + 1);
}

void CField::MoveToPart(int part) {
    // MoveRight counts on this check: past the last sub-part the caret simply stays.
    if (part < 0 || part >= count) return;
    current = part;
    caret = parts[part]->start;
}

void CField::MoveHome() {
    if (count == 0) return;
    MoveToPart(0);
    while (text[caret] == ' ' && parts[0]->MoveRight()) {
    }
}

void CField::MoveEnd() {
    if (count == 0) return;
    current = count - 1;
    caret = parts[current]->end;
}

void CField::MoveTo(int position) {
    // HasCaret looks at the field's caret, so the new position is set on trial and taken back if
    // no sub-part claims it.
    const int old_caret = std::exchange(caret, position);
    for (int part = 0; part < count; ++part) {
        if (!parts[part]->HasCaret()) continue;
        current = part;
        return;
    }
    caret = old_caret;
}

void CField::ShowOverflow() {
    for (const auto& part : std::span(parts).first(count)) part->ShowOverflow();
}
