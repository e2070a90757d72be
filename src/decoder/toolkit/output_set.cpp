/*
 * Publishes each part of a divided recording as it arrives and remembers its path, so that the
 * destructor can delete it until publish has handed it to the run.
 */
#include "decoder/toolkit/output_set.h"

#include <utility>

namespace decoder {

OutputSet::OutputSet(DecodeRun& run, const std::string& input_path, const obs::OBSERVATION_HEADER& whole)
    : run_(run), whole_(whole), name_(run, input_path) {
    name_.reserved_ = name_.make_obs_name(whole);
}

OutputSet::~OutputSet() {
    for (const std::string& path : unlisted_) platform::remove_file(path);
}

void OutputSet::add(ClosedObservations part) {
    if (part.epochs == 0) return;
    std::string path = part.file.publish(name_.path_of(name_.make_obs_name(part.header), "OBS"));
    if (path.empty()) throw Failure(DEC_ERR_WRITE_OBS);
    unlisted_.push_back(std::move(path));
}

void OutputSet::publish(const Companions& companions) {
    name_.publish_companions(name_.reserved_, whole_, companions);
    // Companions come first: if they throw, unlisted_ is still full and the destructor removes the
    // parts.
    for (const std::string& path : std::exchange(unlisted_, {})) run_.add_produced(path);
}

}  // namespace decoder
