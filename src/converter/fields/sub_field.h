#pragma once

#include <string_view>

#include "platform/export.h"

class CField;

/// A span of a field's text that is edited as one thing. It works on the text and the caret of its owner.
class PELLANOR_EXPORT CUField {
public:
    /// Fills a span that cannot show its value.
    static constexpr char kOverflow = '*';

    /// The span is cut to the field's 18 characters.
    CUField(int first, int width, CField* field);
    virtual ~CUField();
    CUField(const CUField&) = delete;
    CUField& operator=(const CUField&) = delete;

    /// Checks and normalises the span; when it is valid its value is stored.
    virtual bool Validate();
    /// False when the caret stands at the edge of the span.
    virtual bool MoveLeft();
    virtual bool MoveRight();
    virtual bool HasCaret() const;

    /// Turn leading zeros into blanks and gaps into zeros. On a character that does not belong they put the caret on
    /// it and fail. `negative` is set when a minus had no digit to stand before and was taken out.
    bool CheckIntText(int first, int last, bool& negative);
    bool CheckRealText(int first, int last, int point, bool& negative);

    void ShowOverflow();

    const int start;
    const int length;
    const int end;  ///< the last position
    CField* const owner;

protected:
    std::string_view Span() const;
    /// Writes a text of the span's length; any other is shown as an overflow.
    void Write(std::string_view characters);
    char& At(int position);

private:
    bool FillDigits(int first, int last, std::string_view gaps);
};
