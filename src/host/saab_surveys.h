#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decoder/toolkit/saab_files.h"

namespace host {

/// A Saab survey is several files, a topographic directory or a raw recording, and the library converts all of them
/// when it is handed one. This remembers the surveys that it has taken up.
class SaabSurveys {
public:
    /// Notes a file that the library took up; one of another format is ignored.
    void add(const std::string& path);

    /// Whether the file was converted along with one that was added.
    bool include(const std::string& path) const;

    /// For a file that is converted only along with another: which one to name. Otherwise an empty text.
    static std::string advice(const std::string& path);

private:
    struct Member {
        std::string folder;
        std::optional<decoder::SaabRawHeader> header;  ///< none in a topographic directory
    };
    static std::optional<Member> member_of(const std::string& path);

    std::vector<Member> added_;
};

}  // namespace host
