/*
 * Recognises a text record from its first bytes alone.
 */
#include "decoder/toolkit/signatures.h"

#include "io/text.h"

namespace decoder {

bool starts_vvar_text(io::Bytes start) {
    if (start.size() < kVarnelProbeSize) return false;
    const std::string_view text = io::as_text(start).substr(0, kVarnelProbeSize - 1);
    const std::size_t mark = text.find('!');
    // A missing '!' gives npos and fails the first test, so the index after it stays inside the
    // text.
    return mark <= 4 && io::contains("DRQAEUS", text.substr(mark + 1, 1)) && text[mark + 2] == ',' &&
           io::contains(text.substr(mark + 3), "\r\n");
}

}  // namespace decoder
