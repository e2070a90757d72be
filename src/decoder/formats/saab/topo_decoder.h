#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decoder/formats/saab/topo_epochs.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/week_vote.h"
#include "obs/calendar.h"

namespace decoder {

/// The directory in which Saab's topographic data collector keeps one survey: a header file and data files that are
/// named by their start. It becomes TRIMdddS.obs, TRIMdddS.ALM and TRIMdddS.yyN.
///
/// The names of the files and a mark for each record go to standard output, however quiet the run.
class SaabTopoDecoder {
public:
    static constexpr int kConverted = 1;

    /// The job names any file of the directory. Throws Failure.
    SaabTopoDecoder(const DecodeJob& job, DecodeRun& run);

    /// Gives kConverted; a data file that cannot be opened is told as a warning. Without an epoch it gives
    /// DEC_ERR_READ_OBS, or DEC_ERR_FILE_NOT_FOUND when a data file could not be opened. Throws Failure.
    int decode_dir();

private:
    static obs::OBSERVATION_HEADER preset_header(const HostOptions& options);

    /// Gives the week of the survey, if its ephemerides and the names of `files` agree on one.
    std::optional<int> read_header_file(const std::vector<saab::DataFile>& files);
    /// Names each data file that is not read in a warning that says why.
    void tell_left_out(const saab::DataFileSelection& selection);
    /// False when one of them could not be opened.
    bool read_data_files(const std::vector<saab::DataFile>& files);
    /// `data_file` is null for the header file, which gives no observations.
    void read_record(saab::RecordType type, io::Bytes record, const saab::DataFile* data_file);
    void add_ephemeris(const BroadcastEphemeris& ephemeris);
    /// Those of the survey's week and the weeks around it.
    void write_ephemerides();

    void settle_week();
    std::optional<int> almanac_week() const;
    /// Of the first epoch, which names the files.
    obs::DateTime first_day(const obs::OBSERVATION_HEADER& header) const;
    /// The final path without an extension.
    std::string free_name(const obs::OBSERVATION_HEADER& header) const;
    /// Gives a file that ended before the week was settled its week.
    void date_piece(ClosedObservations& piece) const;
    void finish();

    DecodeRun& run_;
    std::string job_path_;
    std::string directory_;  ///< empty, or with a separator at its end
    std::string base_path_;  ///< the job's path without its extension
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    saab::EpochBuilder epochs_;
    std::optional<int> ephemeris_week_;  ///< the survey's week, or else the one that most ephemerides give
    std::vector<BroadcastEphemeris> ephemerides_;
    WeekVote weeks_;  ///< of `ephemerides_`
    AlmanacTable almanac_;
    std::optional<platform::PendingFile> navigation_;  ///< from the first ephemeris on
};

}  // namespace decoder
