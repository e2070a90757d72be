#pragma once

#include <string>
#include <vector>

#include "decoder/toolkit/observation_output.h"

namespace decoder {

/// The files into which one recording is divided, which stand or fall together.
///
/// There may be more of them than a process can hold open, so each takes its session name when it is added. Those
/// names replace nothing, and unless `publish` succeeds the destructor removes the files again.
class OutputSet {
public:
    /// The companions are named by the header of the `whole` recording, and no part gets that name.
    OutputSet(DecodeRun& run, const std::string& input_path, const obs::OBSERVATION_HEADER& whole);
    ~OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    /// A part is kept however short it is, unless it has no epoch. Throws Failure.
    void add(ClosedObservations part);

    /// Publishes the companions, then lists the parts in their order. Throws Failure.
    void publish(const Companions& companions);

private:
    DecodeRun& run_;
    obs::OBSERVATION_HEADER whole_;
    OutputName name_;
    std::vector<std::string> unlisted_;
};

}  // namespace decoder
