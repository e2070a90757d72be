// The RINEX navigation reader, and the orbit computation and the writers on what it accepts.

#include "decoder/toolkit/nav_reader.h"
#include "decoder/toolkit/nav_writer.h"
#include "harness.h"
#include "platform/file.h"

// The same fixed epoch goes to the reader and to the orbit computation, so a run depends on
// nothing but the input.
void fuzz::run(std::string_view input, const support::ScratchFolder& folder) {
    const decoder::GpsEpoch time{950, 388800};
    decoder::NearestEphemerides nearest;
    decoder::read_rinex_nav(folder.write("in.98n", input), time, time, nearest);

    const platform::File output = platform::open_file("out.98n", platform::OpenMode::kWrite);
    for (decoder::NearestEphemeris& entry : nearest) {
        // Neither the orbit computation nor the writers get to see an entry whose PRN is 0.
        if (entry.ephemeris.prn == 0) continue;
        // The result is dropped, since the call is here only to run the computation on whatever
        // values the reader let through.
        entry.ephemeris.position(time);
        decoder::DecoderTools::write_rinex_nav_record(output.get(), entry.ephemeris);
        decoder::DecoderTools::write_old_rinex_nav_record(output.get(), entry.ephemeris);
    }
}
