#pragma once

#include <string>
#include <vector>

#include "decoder/formats/trimble/site_table.h"
#include "decoder/toolkit/observation_output.h"

/// The work on the first pass's file, before it has a final name. A site's name and antenna height may be entered at
/// any time of its occupation, so they are only known once the whole input is read. Everything here throws Failure.
namespace decoder::trimble {

/// The epochs that may fix a position: after a pause of days the orbits held are those heard after it, and put the
/// satellites of the epochs before it far off.
enum class FixFrom {
    kServedEpoch,  ///< one whose satellites have orbits within half a day of it
    kAnyEpoch,
};

/// When the header has no position, gives it the first fix that those epochs allow.
void fix_position(DecodeRun& run, ClosedObservations& observations, FixFrom from);

/// Writes the header of the file again, as it stands in `observations`.
void rewrite_header(ClosedObservations& observations);

/// A copy in which each occupation begins with a new-point event and each epoch carries its site, or "????" on the
/// way between two. A week or a position that is unset stays so.
ClosedObservations mark_occupations(DecodeRun& run, const std::string& input_path, const ClosedObservations& whole,
                                    const std::vector<TrimbleSite>& sites);

/// The same with a file for each occupation and the way from it to the next; only the first has the event. The files
/// and then the companions, which keep the name of the whole, are published: all of them or none.
void split_occupations(DecodeRun& run, const std::string& input_path, const ClosedObservations& whole,
                       const std::vector<TrimbleSite>& sites, const Companions& companions);

}  // namespace decoder::trimble
