#pragma once

#include <string_view>

#include "base/options/option_table.h"

/// The pieces of an argument text. Each `take_` function removes what it has read from the front of the text.
namespace base {

/// White space other than a newline, which ends an option. True when there was any.
bool take_blanks(std::string_view& text);

/// Up to white space.
std::string_view take_word(std::string_view& text);

/// The name at the start of a text that follows `-` or `/`.
std::string_view option_name(std::string_view text);

/// Reads the index and the value that follow the option's name, and stores the value. False, with nothing stored and
/// the text in any state, when they are malformed.
bool take_assignment(std::string_view& text, const CL_Option& option);

}  // namespace base
