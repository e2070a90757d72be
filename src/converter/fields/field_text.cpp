/*
 * Turns a value and a field number into the trimmed text that such a field shows. A table of
 * factories makes a temporary field, which formats the value, and the result is returned as a
 * string or copied into the caller's buffer.
 */
#include "converter/fields/field_text.h"

#include <algorithm>

#include "converter/fields/date_field.h"
#include "converter/fields/number_fields.h"
#include "converter/fields/sexagesimal_fields.h"

namespace {

constexpr std::size_t kLongestTrimmedText = 19;

template <typename Field>
std::unique_ptr<CField> create() {
    return std::make_unique<Field>();
}

// The place in this array is the public field number, so reordering it would change what callers
// get.
constexpr std::array kFieldTypes = {create<CField>,     create<CFieldLat>,  create<CFieldLong>, create<CFieldAlt>,
                                    create<CFieldDate>, create<CFieldTime>, create<CFieldXm>,   create<CFieldScale>,
                                    create<CFieldSkew>, create<CFieldRot>,  create<CFieldUser>, create<CFieldElev>};

bool is_field_type(int type) {
    return type >= 0 && type < std::ssize(kFieldTypes);
}

char* copy_into(char* destination, const std::string& text) {
    std::copy_n(text.c_str(), text.size() + 1, destination);
    return destination;
}

}  // namespace

std::unique_ptr<CField> CreateField(int type) {
    return is_field_type(type) ? kFieldTypes[type]() : nullptr;
}

std::string FormatFieldString(double value, int type) {
    const std::unique_ptr<CField> field = CreateField(type);
    if (!field) return {};
    field->Format(value);
    // Trims inside the field's own array; the returned string is built before the field is
    // destroyed.
    return TrimFieldText(field->text.data());
}

char* FormatFieldText(double value, int type, char* destination) {
    return is_field_type(type) ? copy_into(destination, FormatFieldString(value, type)) : destination;
}

char* TrimFieldText(char* text) {
    std::string trimmed = text;
    // For a text of blanks the search gives npos, and everything is erased. Trailing blanks go
    // last, so that a cut cannot leave one at the end.
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.resize(std::min(trimmed.size(), kLongestTrimmedText));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    return copy_into(text, trimmed);
}
