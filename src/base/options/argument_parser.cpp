/*
 * Walks through a text one item at a time and files each item as an option, a request for help, an
 * argument file or a plain word. Every step shortens the same view, which is how the position
 * passes from one method to the next. An argument file leads back into the same parser line by
 * line, so options and words from files and from the command line end up in the same table and
 * list.
 */
#include "base/options/argument_parser.h"

#include <algorithm>
#include <cstdio>

#include "base/options/option_syntax.h"
#include "platform/ascii.h"
#include "platform/file.h"

namespace base {
namespace {

constexpr int kDosEndOfText = 0x1A;

/// The length of a request for help in the text that follows `-` or `/`; 0 when there is none.
std::size_t help_length(std::string_view text) {
    // The question mark counts whatever follows it, while the two words must be the whole
    // remaining text.
    if (text.starts_with('?')) return 1;
    return platform::equal_ignoring_case(text, "Help") || platform::equal_ignoring_case(text, "Hilfe") ? text.size()
                                                                                                       : 0;
}

/// With its newline; empty at the end of the file.
std::string read_line(std::FILE* file) {
    std::string line;
    while (!line.ends_with('\n')) {
        const int c = std::getc(file);
        // The mark is put back so that the next call meets it again and returns an empty line,
        // which ends the reading. Otherwise the text behind it would be parsed too.
        if (c == kDosEndOfText) std::ungetc(c, file);
        if (c == EOF || c == kDosEndOfText) break;
        line += static_cast<char>(c);
    }
    return line;
}

}  // namespace

std::string_view ArgumentParser::parse(std::string_view text, Extent extent) {
    while (!text.empty()) {
        step(text);
        // Only a space stops the parsing here; a tab is skipped by the next step.
        if (extent == Extent::kUpToBlank && text.starts_with(' ')) break;
    }
    return text;
}

void ArgumentParser::parse_argument(std::string_view argument) {
    if (is_path(argument)) {
        add_word(argument);
    } else {
        parse(argument);
    }
}

void ArgumentParser::step(std::string_view& text) {
    take_blanks(text);
    if (text.empty()) return;
    const char first = text[0];
    if (first == '-' || (first == '/' && !is_path(text))) {
        text.remove_prefix(1);
        take_option(text);
    } else if (first == '@') {
        text.remove_prefix(1);
        take_file(text);
    } else if (first == '\n') {
        text.remove_prefix(1);
    } else if (first == '?' && (text.size() == 1 || platform::is_space(text[1]))) {
        // A question mark directly followed by other text, as in "?x", is a plain word.
        take_option(text);
    } else {
        add_word(take_word(text));
    }
}

/// Takes nothing when the option is unknown or malformed, so that it is read on as plain text.
void ArgumentParser::take_option(std::string_view& text) {
    if (const std::size_t length = help_length(text); length > 0) {
        std::fputs(options.help_text().c_str(), stdout);
        text.remove_prefix(length);
        return;
    }
    const std::string_view name = option_name(text);
    CL_Option* option = options.find(name);
    std::string_view rest = text.substr(name.size());
    // The assignment works on a copy of the view, so a refusal leaves the text at the option's
    // name. With an integer option n, "-n 99999999999" thus gives the words "n" and "99999999999";
    // the dash is already gone.
    if (option == nullptr || !take_assignment(rest, *option)) return;
    option->assigned = true;
    text = rest;
}

bool ArgumentParser::take_file(std::string_view& text) {
    const std::string_view name = take_word(text);
    const platform::File file = platform::open_file(name, platform::OpenMode::kRead);
    if (!file) {
        add_word(name);
        return false;
    }
    const auto is_this_file = [&](const std::string& open) { return platform::same_file(open, name); };
    // A file that is already being parsed is passed over but counts as taken; without this, a file
    // that names itself would recurse without end.
    if (std::any_of(open_files_.begin(), open_files_.end(), is_this_file)) return true;

    open_files_.emplace_back(name);
    // A blank line still holds its newline, so only the end of the file gives an empty one.
    // Whatever follows a NUL in a line is dropped.
    for (std::string line; !(line = read_line(file.get())).empty();) parse(line.substr(0, line.find('\0')));
    open_files_.pop_back();
    return true;
}

// A slash starts an option only if a registered name or a request for help follows. With an option
// v, "/v" is no path but "/var/log" is, since its name reads as "var/log".
bool ArgumentParser::is_path(std::string_view text) {
    if (!text.starts_with('/')) return false;
    text.remove_prefix(1);
    return help_length(text) == 0 && options.find(option_name(text)) == nullptr;
}

void ArgumentParser::add_word(std::string_view word) {
    if (!word.empty()) words.emplace_back(word);
}

}  // namespace base
