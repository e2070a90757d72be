#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "converter/fields/sub_field.h"
#include "platform/export.h"

/// A text of fixed layout that stands for a number and is edited one character at a time. The subclasses give the
/// layout, the sub-parts and the conversion. Texts are Latin-1. A number that is too wide for its sub-part, or not
/// finite, is shown as asterisks.
class PELLANOR_EXPORT CField {
public:
    static constexpr int kMaxLength = 18;
    static constexpr int kMaxParts = 4;
    /// Always ends with a zero.
    using Text = std::array<char, kMaxLength + 1>;

    CField();
    virtual ~CField();
    CField(const CField&) = delete;
    CField& operator=(const CField&) = delete;

    /// Takes a value in the caller's unit and writes the text.
    virtual void Format(double new_value);
    /// Computes `value` from the sub-parts.
    virtual void Parse();

    std::string GetText() const;
    /// Takes a text in the field's layout. When it is empty or not valid the field shows 0 and the result is false.
    bool SetText(std::string_view new_text);
    double GetValue() const;

    /// Overwrites the character at the caret and moves on. A character that is refused beeps and changes nothing.
    bool Type(char character);

    /// One position, into the neighbouring sub-part if need be.
    void MoveLeft();
    void MoveRight();
    /// To the start of a sub-part, if there is one of that number.
    void MoveToPart(int part);
    /// To the first character of the first sub-part that is not a blank.
    void MoveHome();
    void MoveEnd();
    /// To a position, if it can be edited.
    void MoveTo(int position);

    Text text{};
    Text mask{};         ///< at each position a character as wide as any that may stand there
    double value = 0;    ///< in the caller's unit
    double display = 0;  ///< the value last formatted, in the unit of the text
    double scale = 1;    ///< value = display * scale
    int caret = 0;
    int current = 0;  ///< the sub-part that holds the caret
    int count = 0;    ///< of sub-parts
    std::array<std::unique_ptr<CUField>, kMaxParts> parts;

protected:
    CField(std::string_view layout, std::string_view widths, double value_per_display);

    /// Appends a sub-part, built from the arguments and this field.
    template <typename Part, typename... Arguments>
    Part& Add(Arguments... arguments) {
        CUField& part = *(parts.at(count) = std::make_unique<Part>(arguments..., this));
        if (count++ == 0) caret = part.start;
        return static_cast<Part&>(part);
    }

    /// Fills every sub-part with asterisks.
    void ShowOverflow();

private:
    bool ValidateAll();
};

/// Prints into the text at a position, without the final zero and never beyond the 18 characters.
PELLANOR_EXPORT void PutFieldText(CField::Text& text, int position, const char* pattern, ...) PELLANOR_PRINTF(3);
