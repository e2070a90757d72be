#pragma once

#include <optional>
#include <string>

#include "decoder/formats/saab/topo_epochs.h"
#include "decoder/toolkit/input.h"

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

    /// Gives kConverted; throws Failure.
    int decode_dir();

private:
    static obs::OBSERVATION_HEADER preset_header(const HostOptions& options);

    void read_header_file();
    void read_data_files();
    /// `data_file` is null for the header file, whose observations are not wanted.
    void read_records(io::FileReader& input, ProgressMeter& meter, const saab::DataFile* data_file);
    void read_record(saab::RecordType type, io::Bytes record, const saab::DataFile* data_file);
    void add_ephemeris(BroadcastEphemeris ephemeris);

    void settle_week();
    std::optional<int> almanac_week() const;
    /// The final path without an extension.
    std::string free_name(const obs::OBSERVATION_HEADER& header) const;
    void finish();

    DecodeRun& run_;
    std::string directory_;  ///< empty, or with a separator at its end
    std::string base_path_;  ///< the job's path without its extension
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    saab::EpochBuilder epochs_;
    AlmanacTable almanac_;
    std::optional<platform::PendingFile> navigation_;  ///< from the first ephemeris on
    std::string navigation_extension_;
};

}  // namespace decoder
