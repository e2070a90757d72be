#include "decoder/formats/saab/header_preset.h"

namespace decoder::saab {

obs::OBSERVATION_HEADER receiver_header() {
    obs::OBSERVATION_HEADER header = obs::empty_header();
    header.receiver_type = "TRIMBLE";
    header.receiver_serial = "4000sse";
    header.receiver_version = ">4.01";
    // A place on the equator, which keeps the header valid while the receiver has given no position.
    header.position = {-6375984.045, -165707.564, 0.0};
    header.elev_cutoff = 15;
    header.decode_pgm = {'T', 'R', '1', '\0'};
    return header;
}

}  // namespace decoder::saab
