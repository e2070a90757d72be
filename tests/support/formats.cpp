#include "support/formats.h"

#include <stdexcept>

#include "support/encoders/rinex.h"

namespace support {

const std::vector<Format>& formats() {
    static const std::vector<Format> all = {
        rinex_format(),
    };
    return all;
}

const Format& format_named(std::string_view name) {
    for (const Format& format : formats()) {
        if (format.name == name) return format;
    }
    throw std::invalid_argument("no format is named " + std::string(name));
}

}  // namespace support
