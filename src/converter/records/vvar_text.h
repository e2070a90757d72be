#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/text_reader.h"

/// A comma-separated VVAR record as lines and fields. The text is not copied and must outlive them.
namespace converter {

inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';
/// '%' or '#' in the fixed-column dialect, '!' in the comma-separated one.
inline constexpr std::size_t kTextDialectOffset = 3;
inline constexpr std::size_t kTextLetterOffset = 4;

/// A hexadecimal number of up to 32 bits, with or without a sign and "0x". A negative one is taken modulo 2^32.
std::uint32_t read_hex(io::TextReader& in);

/// A word of the navigation message, as `read_hex` reads it. It must end at a blank, a CR or the end of the text: a
/// word that holds another character is damaged, and gives nothing.
std::optional<std::uint32_t> read_hex_word(io::TextReader& in);

/// One value of a line. It ends at the first comma, CR or NUL.
class CVVarField {
public:
    /// A quoted text and a number that stand in one field, in either order.
    template <class Number>
    struct Quoted {
        std::string text;
        Number number{};
    };

    CVVarField() = default;
    /// `text` runs from the start of the field to the end of the record.
    explicit CVVarField(std::string_view text) { Set(text); }
    std::string_view Set(std::string_view text);

    std::size_t GetLength() const { return length_; }
    /// Without the leading blanks.
    std::size_t GetTrimmedLength() const { return trimmed().size(); }

    /// The first character that is no blank, even when it is the one that ends the field.
    char GetChar() const;

    // Nothing when the field does not begin with such a number.
    std::optional<std::int32_t> GetLong() const;
    std::optional<std::uint16_t> GetUShort() const;
    std::optional<double> GetDouble() const;
    std::optional<std::uint32_t> GetHex() const;
    /// A word of the navigation message, which fills the field.
    std::optional<std::uint32_t> GetHexWord() const;

    // Nothing when the text would be empty.
    std::optional<std::string_view> GetString() const;
    std::optional<std::string_view> GetTrimmedString() const;
    /// What stands in double quotes.
    std::optional<std::string> GetQuoted() const;

    // Nothing when the field holds neither a quoted text nor a number.
    std::optional<Quoted<std::uint16_t>> GetQuotedUShort() const;
    std::optional<Quoted<double>> GetQuotedDouble() const;

    /// Whether all from the start of the field to the end of the record is `text`.
    bool Equals(std::string_view text) const { return rest_.substr(0, rest_.find('\0')) == text; }

private:
    std::string_view value() const { return rest_.substr(0, length_); }
    std::string_view trimmed() const;

    std::string_view rest_;
    std::size_t length_ = 0;
};

using CBaseVVarLine = std::vector<CVVarField>;

/// The fields of one line.
class CVVarLine : public CBaseVVarLine {
public:
    CVVarLine() = default;
    explicit CVVarLine(std::string_view text) { Split(text); }

    /// Takes the fields up to the first CR or NUL, and gives the text from there on.
    std::string_view Split(std::string_view text);

    /// An empty field beyond the last.
    CVVarField field(std::size_t index) const { return index < size() ? (*this)[index] : CVVarField(); }
};

using CBaseVVarString = std::vector<CVVarLine>;

/// The lines of one record, from its first '!' on and without the empty ones.
class CVVarString : public CBaseVVarString {
public:
    CVVarString() = default;
    explicit CVVarString(std::string_view record) { Parse(record); }

    /// Keeps the room of the lines that it held, so that parsing record after record allocates next to nothing.
    void Parse(std::string_view record);

    /// An empty line beyond the last.
    const CVVarLine& line(std::size_t index) const;
};

}  // namespace converter
