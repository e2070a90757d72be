#pragma once

#include <array>

#include "decoder/formats/rogue/epoch_assembler.h"
#include "decoder/formats/rogue/session_writer.h"
#include "decoder/gps/constants.h"
#include "decoder/toolkit/input.h"

namespace decoder {

/// Converts one text (CAS) or binary (TBI) file of a Rogue or TurboRogue receiver. A new ".obs" file begins after
/// each gap; the navigation and almanac files go with the last one.
///
/// Observations travel from a reader through the assembler and the sequencer to the session writer.
class RogueDecoder {
public:
    /// Opens the input and creates the temporary files; throws Failure.
    RogueDecoder(const DecodeJob& job, DecodeRun& run);

    int decode_file();

private:
    void take(const rogue::Observation& observation);
    void take(const rogue::Solution& solution);
    void take(const rogue::Site& site);
    void take(const rogue::Ephemeris& ephemeris);
    void take(const AlmanacEntry& entry) { almanac_table_.store(entry); }

    void pass_on(const obs::ObsRecord& epoch);
    void describe();
    void write_almanac();

    const DecodeJob& job_;
    DecodeRun& run_;
    Input input_;
    bool binary_;
    obs::OBSERVATION_HEADER header_;  ///< as far as the file has been read
    obs::FixedText<5> site_;
    rogue::SessionWriter sessions_;
    obs::EpochSequencer sequencer_{sessions_, obs::EpochSequencer::Sink::kRecording};
    rogue::EpochAssembler assembler_;
    platform::PendingFile almanac_;
    platform::PendingFile navigation_;

    AlmanacTable almanac_table_;
    std::array<GpsEpoch, kLastPrn + 1> written_toe_{};  ///< by satellite
    bool changed_after_open_epoch_ = false;             ///< the session writer hears of it once that epoch is through
    bool is_first_solution_ = true;
};

}  // namespace decoder
