#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// A raw file with its companions and the host's options, packed into the one string that a fuzzer mutates: three
/// option bytes, then for each file a mark, its name, a line end and its content.
struct Recording {
    struct File {
        std::string name;
        std::string content;
    };

    /// Any bytes give a recording, whose names stay inside the working directory.
    static Recording unpack(std::string_view bytes);
    std::string pack() const;

    int filter = 0;
    int gap_seconds = 0;
    int site_mode = 0;
    std::vector<File> files;  ///< the first is the one to decode
};

}  // namespace fuzz
