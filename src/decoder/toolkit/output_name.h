#pragma once

#include <string>
#include <string_view>

#include "decoder/toolkit/decode_run.h"
#include "decoder/toolkit/readable_header.h"
#include "obs/header.h"
#include "platform/pending_file.h"

namespace decoder {

/// Creates "<name>.TMP" beside the input; throws Failure(`when_not_created`) with its path and the system's reason.
platform::PendingFile create_temporary(std::string_view input_path, std::string_view name,
                                       DecodeResult when_not_created);

/// The same for a RINEX navigation file, with its header written; throws Failure(DEC_ERR_CREATE_EPHEMERIS).
/// A write to a companion that fails need not be checked: `finish_outputs` finds it.
platform::PendingFile create_navigation(std::string_view input_path, std::string_view name = "TMP@@BRD",
                                        std::string_view program = "");

/// Gives a file its final name and lists it as produced; throws Failure(DEC_ERR_WRITE_OBS). Gives the path.
std::string publish(DecodeRun& run, platform::PendingFile& file, const std::string& final_path);

/// The files that go with an observation file, each null when the format has none.
struct Companions {
    platform::PendingFile* navigation = nullptr;  ///< becomes NAME.yyN
    platform::PendingFile* extra = nullptr;       ///< NAME.yyD: GLONASS navigation
    platform::PendingFile* meteo = nullptr;       ///< NAME.yyM
    platform::PendingFile* almanac = nullptr;     ///< NAME.yyA
};

enum class NameMode {
    kSession = 0,     ///< point, day of year and session letter
    kInputName = 1,   ///< the input's own name; a session name when that would replace a file of this run
    kShortPoint = 2,  ///< as kSession, with "__" for the point's third and fourth character in the ".obs" name
};

/// What becomes of an observation file that is little longer than its header.
enum class ShortFile { kDrop, kKeep };

/// Names the outputs of one input, in its folder.
class OutputName {
public:
    OutputName(DecodeRun& run, std::string input_path) : run_(run), input_path_(std::move(input_path)) {}

    /// The first free "PPPPdddS": four characters of the point name, the day of year of the first epoch and a
    /// session letter. Throws Failure(DEC_ERR_CREATE_OBS) when every session is taken.
    std::string make_obs_name(const obs::OBSERVATION_HEADER& header, NameMode mode = NameMode::kSession) const;

    /// Closes the files and, only when all of them were written whole, publishes them. Files too small to hold data
    /// are left to their destructors. `observations` is null when there are only companions. An observation file
    /// that the reader would refuse is not published, nor are its companions: see require_readable.
    /// Gives the path of the observation file, or an empty text. Throws Failure.
    std::string finish_outputs(const obs::OBSERVATION_HEADER& header, platform::PendingFile* observations,
                               const Companions& companions = {}, NameMode mode = NameMode::kSession,
                               ShortFile short_file = ShortFile::kDrop) const;

    /// What the failure says when the recording has no week or no position.
    MissingReasons missing;

private:
    friend class OutputSet;

    /// Closes all of them before it publishes the first.
    void publish_companions(const std::string& name, const obs::OBSERVATION_HEADER& header,
                            const Companions& companions) const;
    std::string point_part(const obs::OBSERVATION_HEADER& header) const;
    std::string path_of(std::string_view name, std::string_view extension) const;
    bool would_replace_protected(const std::string& name, const obs::OBSERVATION_HEADER& header) const;

    DecodeRun& run_;
    std::string input_path_;
    std::string reserved_;  ///< a name that counts as taken although no file has it
};

}  // namespace decoder
