/*
 * Cuts a text record into lines and comma-separated fields and reads values out of them. Parse
 * calls Split for each line, and Split makes a field at each comma. The getters interpret the
 * characters only when asked, and give nothing when these do not read as the wanted kind.
 */
#include "converter/records/vvar_text.h"

#include <algorithm>

#include "io/text.h"

namespace converter {
namespace {

constexpr std::size_t kMaxHexDigits = 8;

std::string_view without_leading(std::string_view text, char c) {
    while (text.starts_with(c)) text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> if_read(const io::TextReader& in, T value) {
    // The argument is evaluated before the body runs, so ok() already tells about the read that
    // produced the value.
    return in.ok() ? std::optional(value) : std::nullopt;
}

template <class Text>
std::optional<Text> if_not_empty(Text text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

/// Calls `outside` with the rest of the field at each place that is not in quotes, and gives what is in them.
template <class Visitor>
std::string walk_quoted(std::string_view field, Visitor outside) {
    std::string quoted;
    bool in_quotes = false;
    for (; !field.empty(); field.remove_prefix(1)) {
        if (field.front() == '"') {
            in_quotes = !in_quotes;
        } else if (in_quotes) {
            quoted += field.front();
        } else {
            outside(field);
        }
    }
    return quoted;
}

template <class Number>
std::optional<CVVarField::Quoted<Number>> quoted_with(std::string_view field,
                                                      std::optional<Number> (CVVarField::*read)() const) {
    std::optional<Number> number;
    std::string text = walk_quoted(field, [&](std::string_view rest) {
        // The first place outside quotes that reads as a number wins: from "A"12 come the text A
        // and the number 12.
        if (!number) number = (CVVarField(rest).*read)();
    });
    if (text.empty() && !number) return std::nullopt;
    return CVVarField::Quoted<Number>{std::move(text), number.value_or(0)};
}

}  // namespace

std::uint32_t read_hex(io::TextReader& in) {
    std::string_view rest = io::trim_left(in.rest());
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest.remove_prefix(1);
    if (platform::starts_with_ignoring_case(rest, "0x")) rest.remove_prefix(2);
    // The digits follow at once, where the reader would pass over white space.
    if (in.ok()) in = io::TextReader(rest.empty() || platform::is_space(rest.front()) ? std::string_view() : rest);
    // Eight digits fill the 32 bits; with the sign, -0x10 gives 0xFFFFFFF0.
    const std::uint32_t value = in.hex(kMaxHexDigits);
    return negative ? 0U - value : value;  // modulo 2^32, so that -1 sets every bit
}

std::optional<std::uint32_t> read_hex_word(io::TextReader& in) {
    const std::uint32_t word = read_hex(in);
    const char next = io::column(in.rest(), 0);
    // A stray character right behind the digits makes the word fail, and so does a ninth digit.
    const bool ends = next == ' ' || next == '\r';
    return in.ok() && ends ? std::optional(word) : std::nullopt;
}

std::string_view CVVarField::Set(std::string_view text) {
    const auto ends_field = [](char c) { return c == ',' || c == '\r' || c == '\0'; };
    // Only the length marks the field's end, as rest_ keeps the text behind it too: for 12,34 the
    // length is 2. A comma inside quotes also ends the field.
    length_ = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), ends_field) - text.begin());
    return rest_ = text;
}

std::string_view CVVarField::trimmed() const {
    return without_leading(value(), ' ');
}

char CVVarField::GetChar() const {
    // Looks past the field's end, so an empty field before a comma gives the comma.
    const std::string_view rest = without_leading(rest_, ' ');
    return rest.empty() ? '\0' : rest.front();
}

std::optional<std::int32_t> CVVarField::GetLong() const {
    io::TextReader in(value());
    return if_read(in, in.integer());
}

std::optional<std::uint16_t> CVVarField::GetUShort() const {
    io::TextReader in(value());
    // The value is taken modulo 65536, so 65537 reads as 1.
    return if_read(in, static_cast<std::uint16_t>(in.long_integer()));
}

std::optional<double> CVVarField::GetDouble() const {
    io::TextReader in(value());
    return if_read(in, in.real());
}

std::optional<std::uint32_t> CVVarField::GetHex() const {
    io::TextReader in(value());
    return if_read(in, read_hex(in));
}

std::optional<std::uint32_t> CVVarField::GetHexWord() const {
    io::TextReader in(value());
    return read_hex_word(in);
}

std::optional<std::string_view> CVVarField::GetString() const {
    return if_not_empty(value());
}

std::optional<std::string_view> CVVarField::GetTrimmedString() const {
    return if_not_empty(trimmed());
}

std::optional<std::string> CVVarField::GetQuoted() const {
    return if_not_empty(walk_quoted(value(), [](std::string_view) {}));
}

std::optional<CVVarField::Quoted<std::uint16_t>> CVVarField::GetQuotedUShort() const {
    return quoted_with(value(), &CVVarField::GetUShort);
}

std::optional<CVVarField::Quoted<double>> CVVarField::GetQuotedDouble() const {
    return quoted_with(value(), &CVVarField::GetDouble);
}

std::string_view CVVarLine::Split(std::string_view text) {
    clear();
    if (text.starts_with('\r')) return text;
    while (true) {
        // Each comma opens another field, so a,,b makes three and a trailing comma adds an empty
        // one.
        text.remove_prefix(emplace_back(text).GetLength());
        if (!text.starts_with(',')) return text;
        text.remove_prefix(1);
    }
}

void CVVarString::Parse(std::string_view record) {
    // A NUL ends a field but is not passed over below, so the loop would stand still at one.
    record = record.substr(0, record.find('\0'));
    std::string_view rest = io::columns(record, record.find('!'));
    std::size_t count = 0;
    while (!rest.empty() && rest.front() != kEtx) {
        if (rest.front() != '\r') {
            // Lines of an earlier record are reused; the resize at the end drops those left over.
            if (count == size()) emplace_back();
            rest = (*this)[count++].Split(rest);
        }
        // Blank lines are passed over here and so take no index.
        rest = without_leading(without_leading(rest, '\r'), '\n');
    }
    resize(count);
}

const CVVarLine& CVVarString::line(std::size_t index) const {
    // Callers may name a line that the record lacks; they get an empty one that outlives the call.
    static const CVVarLine none;
    return index < size() ? (*this)[index] : none;
}

}  // namespace converter
