#pragma once

#include <optional>

#include "decoder/formats/rogue/epoch_assembler.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/observation_output.h"

namespace decoder {

/// Converts one text file of the older Rogue receivers into one ".obs" file and a navigation file. Nothing marks such
/// a file, so the host has to ask for the type.
class OldRogueDecoder {
public:
    /// Opens the input and creates the temporary files; throws Failure.
    OldRogueDecoder(const DecodeJob& job, DecodeRun& run);

    int decode_file();

private:
    void take(const rogue::Observation& observation) { assembler_.add(observation); }
    void take(const BroadcastEphemeris& ephemeris);
    void write(const obs::ObsRecord& epoch);

    const DecodeJob& job_;
    DecodeRun& run_;
    Input input_;
    obs::OBSERVATION_HEADER header_;
    platform::PendingFile navigation_;
    ObservationOutput output_;
    rogue::EpochAssembler assembler_;
    std::optional<double> first_time_;
};

}  // namespace decoder
