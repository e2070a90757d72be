/*
 * Gathers the rows of all the encoders into one table and looks them up by name, so that a test
 * can walk every format or ask for one.
 */
#include "support/formats.h"

#include <stdexcept>

#include "support/encoders/ashtech.h"
#include "support/encoders/magnavox.h"
#include "support/encoders/novatel.h"
#include "support/encoders/rinex.h"
#include "support/encoders/rogue.h"
#include "support/encoders/saab.h"
#include "support/encoders/trimble.h"
#include "support/encoders/varnel_qtrn.h"
#include "support/encoders/varnel_text.h"
#include "support/encoders/zeiss.h"

namespace support {

// The table is built on the first call, so code that runs during static initialisation elsewhere
// can already use it. It lives until the program ends, which keeps references to its rows valid.
const std::vector<Format>& formats() {
    // clang-format off
    static const std::vector<Format> all = {
        ashtech::z12_format(),
        magnavox_mx4200_format(),
        magnavox_mx9000_format(),
        magnavox_text_format(),
        novatel_ascii_format(),
        novatel_binary_format(),
        novatel_channels_format(),
        novatel_compressed_format(),
        novatel_tagged_compressed_format(),
        novatel_tagged_single_format(),
        novatel_tagged_dual_format(),
        rinex_format(),
        rogue::binary_format(),
        rogue::old_format(),
        rogue::text_format(),
        trimble::epoch_format(),
        trimble::satellite_format(),
        saab_raw_format(),
        saab_raw_concise_format(),
        saab_topo_format(),
        varnel_text_format(),
        zeiss_format(),
        vbin_long_format(),
        vbin_short_format(),
        vvar_comma_format(),
        vvar_fixed_format(),
    };
    // clang-format on
    return all;
}

// Compares names exactly, letter case included, and gives the first match as a reference into the
// table. A misspelt name throws instead of returning a default.
const Format& format_named(std::string_view name) {
    for (const Format& format : formats()) {
        if (format.name == name) return format;
    }
    throw std::invalid_argument("no format is named " + std::string(name));
}

}  // namespace support
