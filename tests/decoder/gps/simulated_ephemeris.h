#pragma once

#include <cstdio>
#include <string>

#include "decoder/gps/subframe.h"
#include "platform/file.h"
#include "support/orbit.h"
#include "support/scratch_folder.h"

namespace decoder {

/// A simulated orbit as it arrives through the navigation message.
inline BroadcastEphemeris received(const support::Orbit& orbit) {
    return decode_subframes(orbit.prn, io::as_bytes(orbit.subframe(1)), io::as_bytes(orbit.subframe(2)),
                            io::as_bytes(orbit.subframe(3)));
}

/// What `write` puts into the stream that it is given.
template <class Write>
std::string text_written_by(Write write) {
    const support::ScratchFolder folder;
    write(platform::open_file(folder.path("text"), platform::OpenMode::kWrite).get());
    return support::read_file(folder.path("text"));
}

}  // namespace decoder
