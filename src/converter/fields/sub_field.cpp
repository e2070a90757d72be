/*
 * Edits one span of a field's text in place, working on the owner's characters and caret instead
 * of on a copy. The constructor cuts the span to fit the text, and the other methods rely on that.
 * The two checks rewrite the span through At until it holds a plain number, and leave the caret on
 * a character they refuse.
 */
#include "converter/fields/sub_field.h"

#include <algorithm>

#include "converter/fields/field.h"
#include "platform/ascii.h"

namespace {

constexpr int kLastPosition = CField::kMaxLength - 1;

bool is_one_of(char c, std::string_view characters) {
    return characters.find(c) != std::string_view::npos;
}

}  // namespace

// Each member is set from those declared before it: a first of 15 with a width of 10 gives start
// 15, length 3 and end 17.
CUField::CUField(int first, int width, CField* field)
    : start(std::clamp(first, 0, kLastPosition)),
      length(std::clamp(width, 1, CField::kMaxLength - start)),
      end(start + length - 1),
      owner(field) {}

CUField::~CUField() = default;

bool CUField::Validate() {
    return true;
}

bool CUField::MoveLeft() {
    if (owner->caret <= start) return false;
    --owner->caret;
    return true;
}

bool CUField::MoveRight() {
    if (owner->caret >= end) return false;
    ++owner->caret;
    return true;
}

bool CUField::HasCaret() const {
    return owner->caret >= start && owner->caret <= end;
}

char& CUField::At(int position) {
    return owner->text[std::clamp(position, 0, kLastPosition)];
}

std::string_view CUField::Span() const {
    return std::string_view(owner->text.data(), CField::kMaxLength).substr(start, length);
}

void CUField::Write(std::string_view characters) {
    // The length is at least 1, so the empty text from ShowOverflow never fits.
    const bool fits = std::ssize(characters) == length;
    for (int i = 0; i < length; ++i) At(start + i) = fits ? characters[i] : kOverflow;
}

void CUField::ShowOverflow() {
    Write({});
}

// Gaps already turned into zeros stay so when a later character fails.
bool CUField::FillDigits(int first, int last, std::string_view gaps) {
    for (int position = first; position <= last; ++position) {
        if (is_one_of(At(position), gaps)) At(position) = '0';
        if (!platform::is_digit(At(position))) {
            owner->caret = position;
            return false;
        }
    }
    return true;
}

bool CUField::CheckIntText(int first, int last, bool& negative) {
    // One character leaves no room for a sign, so a minus is refused here.
    if (first == last) return FillDigits(first, last, " ");

    // The loop stops before the last position so that a lone zero survives: "  +05" becomes "
    // 5" and "000" becomes "  0".
    int position = first;
    while (position < last && is_one_of(At(position), " 0+")) At(position++) = ' ';
    if (At(position) != '-') return FillDigits(position, last, " -");

    const int next = position + 1;
    if (next <= last && !is_one_of(At(next), " -")) return FillDigits(next, last, " -");
    if (next < last) {
        At(next) = '1';  // the rewriting of a zero would move the minus away from where it was typed
        return FillDigits(next, last, " -");
    }
    // No digit can follow the minus here: "- " becomes " 0", and the caller learns of the lost
    // sign through negative.
    At(last - 1) = ' ';
    At(last) = '0';
    negative = true;
    return true;
}

bool CUField::CheckRealText(int first, int last, int point, bool& negative) {
    if (!CheckIntText(first, point - 1, negative) || !FillDigits(point + 1, last, " ")) return false;
    for (int position = point + 1; position <= last; ++position) {
        // The integer check has turned " -.50" into " 0.50"; a decimal other than zero brings the
        // sign back as "-0.50", while " -.00" stays " 0.00".
        if (negative && At(position) != '0' && point - 2 >= first) At(point - 2) = '-';
    }
    return true;
}
