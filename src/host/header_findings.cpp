/*
 * Collects the complaints of header validation about one file into a single bracketed text,
 * through a shared string that note_finding extends.
 */
#include "host/header_findings.h"

#include <cstdarg>

#include "obs/raw_file.h"
#include "platform/format.h"

namespace host {
namespace {

/// Validation's message function carries no context.
std::string findings;

int note_finding(const char* pattern, ...) {
    std::va_list values;
    va_start(values, pattern);
    findings += (findings.empty() ? " (" : " ") + platform::vformat(pattern, values);
    va_end(values);
    return 0;
}

}  // namespace

std::string header_findings(const std::string& path) {
    obs::ObsRawFile raw;
    if (!raw.open(path.c_str(), /*skip_validation=*/true) || raw.header.id_code.raw() != obs::kIdCode) return "";

    findings.clear();
    if (raw.header.validate(note_finding, ';')) return "";
    // The last finding ends in the ";" given to validate, which becomes the bracket: " (a; b;"
    // turns into " (a; b)".
    findings.back() = ')';
    return findings;
}

}  // namespace host
