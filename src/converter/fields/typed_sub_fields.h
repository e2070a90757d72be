#pragma once

#include <cstdint>
#include <string>

#include "converter/fields/sub_field.h"

// Each kind begins with the value that the owner's text shows, and `Show` writes and stores another without a check
// of its range.

/// One character of a given set, kept as a capital.
class PELLANOR_EXPORT CUFieldChar : public CUField {
public:
    CUFieldChar(int position, std::string_view characters, CField* field);
    bool Validate() override;
    void Show(char character);

    std::string allowed;
    char value = '\0';
};

/// A whole number. One that is typed outside the range becomes the nearer limit, with a beep.
class PELLANOR_EXPORT CUFieldInt : public CUField {
public:
    CUFieldInt(int first, int width, std::int64_t lowest, std::int64_t highest, CField* field);
    bool Validate() override;
    void Show(std::int64_t number);

    std::int64_t min;
    std::int64_t max;
    std::int64_t value;
};

/// A number with a decimal point in a fixed place, which the caret steps over. It is limited in the same way.
class PELLANOR_EXPORT CUFieldReal : public CUField {
public:
    CUFieldReal(int first, int width, int places, double lowest, double highest, CField* field);
    bool Validate() override;
    bool MoveLeft() override;
    bool MoveRight() override;
    bool HasCaret() const override;
    void Show(double number);

    int decimal_pos;  ///< end - decimals; without decimals a digit stands there
    int decimals;
    double min;
    double max;
    double value;

private:
    bool CaretOnPoint() const;
};

/// "jan" to "dec", completed from the letters up to the caret.
class PELLANOR_EXPORT CUFieldMonth : public CUField {
public:
    CUFieldMonth(int first, CField* field);
    bool Validate() override;
    void Show(int number);

    /// Writes the name from the caret on.
    void SetMonth(int number);
    /// Writes the letter behind the caret.
    void SetThirdLetter(char letter, int number);

    int index;  ///< the month found or completed, 1 to 12
    int month;  ///< the month accepted, 1 to 12
};
