#pragma once

#include <optional>
#include <string_view>

#include "decoder/formats/rogue/records.h"
#include "decoder/toolkit/input.h"

namespace decoder::rogue {

/// Reads a text (CAS) file: blocks whose first line gives their kind as a number or a letter. A block that cannot be
/// read whole is passed over, and the search for the next one goes on from its second line.
class TextReader {
public:
    explicit TextReader(Input& input) : input_(input) {}

    /// Nothing at the end of the data.
    std::optional<Record> next();

private:
    std::optional<Record> read_block(std::string_view first_line);
    void skip_comment();
    std::string_view line();
    void skip_lines(int count);

    std::optional<Record> read_header();
    std::optional<Record> read_epoch(bool second_set);
    std::optional<Record> read_satellite(Observation observation);
    std::optional<Record> read_solution();
    std::optional<Record> read_ephemeris();

    Input& input_;
    bool whole_ = true;                 ///< every line of the present block was there
    bool comments_can_end_ = true;      ///< false once it is known that no line with a dot follows
    std::optional<Observation> epoch_;  ///< the time and set of a block that may hold more satellites
};

}  // namespace decoder::rogue
