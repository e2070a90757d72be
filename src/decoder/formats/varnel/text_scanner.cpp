#include "decoder/formats/varnel/text_scanner.h"

#include <algorithm>
#include <limits>

#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::varnel {
namespace {

using platform::is_digit;

constexpr std::size_t kLabelLength = 10;

}  // namespace

template <class Predicate>
std::string_view TextScanner::run_of(Predicate belongs) {
    skip_blanks();
    if (!ok_) return {};
    const std::string_view run = rest_.substr(0, std::find_if_not(rest_.begin(), rest_.end(), belongs) - rest_.begin());
    rest_.remove_prefix(run.size());
    ok_ = !run.empty();
    return run;
}

void TextScanner::skip_blanks() {
    while (ok_ && rest_.starts_with(' ')) rest_.remove_prefix(1);
}

std::int64_t TextScanner::number() {
    return io::TextReader(run_of([](char c) { return is_digit(c); })).long_integer();
}

int TextScanner::small_number() {
    return static_cast<int>(std::min<std::int64_t>(number(), std::numeric_limits<int>::max()));
}

double TextScanner::value_of(std::string_view digits) {
    io::TextReader in(digits);
    const double value = in.real();
    ok_ = ok_ && in.ok();
    return value;
}

double TextScanner::signed_number() {
    return value_of(run_of([](char c) { return is_digit(c) || c == '+' || c == '-' || c == '.' || c == 'E'; }));
}

double TextScanner::decimal() {
    const std::string_view digits = run_of([](char c) { return is_digit(c) || c == '-' || c == '.'; });
    ok_ = ok_ && io::contains(digits, ".");
    return value_of(digits);
}

std::string_view TextScanner::word(std::size_t length) {
    const std::string_view run = run_of([](char c) { return is_digit(c) || (c >= 'A' && c <= 'Z'); });
    ok_ = ok_ && run.size() == length;
    return run;
}

std::string_view TextScanner::text(std::size_t max_length) {
    if (!ok_) return {};
    const std::string_view field = rest_.substr(0, std::min(max_length, rest_.find_first_of("\r\n")));
    rest_.remove_prefix(field.size());
    return field;
}

char TextScanner::one_of(std::string_view choices) {
    ok_ = ok_ && !rest_.empty() && choices.find(rest_.front()) != std::string_view::npos;
    if (!ok_) return '\0';
    const char found = rest_.front();
    rest_.remove_prefix(1);
    return found;
}

bool TextScanner::take_newline() {
    const std::size_t end = rest_.find_first_not_of(" \r");
    if (!ok_ || io::column(rest_, end) != '\n') return false;
    rest_.remove_prefix(end + 1);
    return true;
}

void TextScanner::newline() {
    ok_ = take_newline();
}

void TextScanner::separator() {
    newline();
    // Nothing is consumed of what may be the start of another record.
    ok_ = ok_ && rest_.starts_with('*') && is_digit(io::column(rest_, 1));
    if (ok_) rest_.remove_prefix(2);
}

TextScanner& TextScanner::label() {
    take_newline();
    ok_ = ok_ && io::column(rest_, kLabelLength) == ':';
    if (ok_) rest_.remove_prefix(kLabelLength + 1);
    return *this;
}

}  // namespace decoder::varnel
