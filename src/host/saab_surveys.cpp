/*
 * Recognises which files belong to one Saab survey, so that naming several of them need not
 * convert it repeatedly. member_of reduces a path to its folder and optional raw header; add()
 * stores that for a file taken up, include() compares against what was stored, and advice() words
 * a hint without using the stored list.
 */
#include "host/saab_surveys.h"

#include <algorithm>

#include "platform/path.h"
#include "protocol/plugin.h"

namespace host {

std::optional<SaabSurveys::Member> SaabSurveys::member_of(const std::string& path) try {
    const int type = IsType(path.c_str(), nullptr, nullptr);
    if (type != DT_SAAB_TOPO && type != DT_NONE) return std::nullopt;

    // The added '.' makes a path to the folder itself, such as "survey/.", for same_file to
    // compare.
    Member member{platform::folder_of(path) + '.', decoder::read_header_block(path)};
    // The library recognises neither the later files of a recording nor the data files of week 1000 and later.
    const auto name = decoder::parse_saab_file_name(platform::file_name(path));
    if (type == DT_NONE && !member.header && (!name || name->has_suffix)) return std::nullopt;
    return member;
} catch (const io::ReadError&) {
    return std::nullopt;
}

void SaabSurveys::add(const std::string& path) {
    // member_of also accepts files of type DT_NONE, which must not stand for a converted survey.
    if (IsType(path.c_str(), nullptr, nullptr) != DT_SAAB_TOPO) return;
    if (std::optional<Member> member = member_of(path)) added_.push_back(std::move(*member));
}

bool SaabSurveys::include(const std::string& path) const {
    const std::optional<Member> file = added_.empty() ? std::nullopt : member_of(path);
    // Every first file begins a recording of its own.
    if (!file || (file->header && file->header->sequence_number == 0)) return false;
    return std::any_of(added_.begin(), added_.end(), [&](const Member& added) {
        // A raw file must match the recording of the added one; two files without a header match
        // by folder alone.
        const bool is_same_kind =
            file->header ? added.header && file->header->is_of_recording(*added.header) : !added.header;
        return is_same_kind && platform::same_file(file->folder, added.folder);
    });
}

std::string SaabSurveys::advice(const std::string& path) {
    const std::optional<Member> file = member_of(path);
    if (file && file->header && file->header->sequence_number != 0) {
        return "a later file of a Saab raw recording; name its first file";
    }
    const std::string header_file = platform::folder_of(path).append(decoder::kSaabHeaderFile);
    if (file && !file->header && IsType(header_file.c_str(), nullptr, nullptr) == DT_SAAB_TOPO &&
        IsType(path.c_str(), nullptr, nullptr) == DT_NONE) {
        return "a data file of a Saab survey; name " + header_file;
    }
    return "";
}

}  // namespace host
