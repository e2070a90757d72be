#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/options/option_table.h"

namespace base {

/// Sorts argument texts into options, requests for help, argument files and plain words.
class ArgumentParser {
public:
    enum class Extent { kWhole, kUpToBlank };

    /// Gives what is left of the text.
    std::string_view parse(std::string_view text, Extent extent = Extent::kWhole);

    /// One element of an argument vector. An absolute path stays one word even if it holds blanks.
    void parse_argument(std::string_view argument);

    /// Parses the file that the first word of the text names. When it cannot be read, the name is a plain word.
    bool take_file(std::string_view& text);

    OptionTable options;
    std::vector<std::string> words;

private:
    void step(std::string_view& text);
    void take_option(std::string_view& text);
    bool is_path(std::string_view text);
    void add_word(std::string_view word);

    std::vector<std::string> open_files_;  ///< those being parsed, the outermost first
};

}  // namespace base
