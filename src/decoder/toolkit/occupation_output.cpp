/*
 * Passes sequenced records on to the output, with occupy naming the site of each epoch on the way.
 */
#include "decoder/toolkit/occupation_output.h"

namespace decoder {

void OccupationOutput::finish(const Companions& companions) {
    // Flushed first, so that add_sequenced reads the final counts.
    sequencer_.flush();
    output_.add_sequenced(sequencer_);
    output_.finish(companions);
}

obs::EventRecord OccupationOutput::new_point_event(double time, std::string_view name, float antenna_height) {
    obs::EventRecord event;
    event.event_type = obs::EVENT_NEW_POINT;
    event.ref_time = time;
    event.point_number = name;
    event.hen = {antenna_height, 0, 0};
    return event;
}

void OccupationOutput::write(const obs::ObsRecord& epoch) {
    // The epoch comes in const, and occupy changes it.
    epoch_ = epoch;
    occupy(epoch_);
}

}  // namespace decoder
