#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "obs/obs_writer.h"
#include "platform/pending_file.h"

namespace converter {

/// The ".obs" file of a conversion, written as runs of epochs whose times each go on.
///
/// The first run goes straight into the file. A run that goes back in time, from files joined in the wrong order or a
/// block written twice, goes into a temporary file of its own beside it, and `merge` puts the epochs of all runs in
/// time order into the file. So such a recording loses only the times that repeat. Without a run back nothing but the
/// file itself is written or read.
class RunFiles {
public:
    /// `file` is open at its start and stays the caller's. The temporary files are made in `folder`.
    RunFiles(std::FILE* file, std::string folder);

    /// Where the records of the present run go.
    obs::ObsWriter& present() { return runs_.empty() ? first_ : runs_.back().writer; }
    const obs::ObsWriter& present() const { return runs_.empty() ? first_ : runs_.back().writer; }

    /// Ends the present run and begins the next one, in a file of its own. False, with the present run going on, when
    /// the file cannot be read again or no temporary file can be made.
    bool begin_run();

    /// Rewrites the file from its start with the epochs of all runs in time order, each with the records that followed
    /// it, and an epoch whose time repeats one written before left out. `present` then writes to the file. False when a
    /// write or a read failed.
    [[nodiscard]] bool merge();

    /// The epochs that `merge` left out.
    std::int64_t left_out() const { return left_out_; }

private:
    struct Run {
        platform::PendingFile file;
        obs::ObsWriter writer;
    };

    std::optional<Run> make_run() const;
    /// Merges the runs in temporary files into one, as each of them holds its file open.
    bool compact();

    std::FILE* file_;
    std::string folder_;
    obs::ObsWriter first_;
    std::vector<Run> runs_;  ///< after the first
    std::int64_t left_out_ = 0;
};

}  // namespace converter
