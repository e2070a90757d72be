#pragma once

#include <string>
#include <vector>

#include "editor/model/document.h"

/// Merging, splitting and decimating are one operation with different settings. This is its arithmetic; the writing
/// is in split_worker.h. Times are continuous GPS seconds unless they stand in a header.
namespace editor {

/// The pieces a to zzz.
inline constexpr int kMaxPieces = 26 + 26 * 26 + 26 * 26 * 26;

enum class SourceCheck { kFit, kDifferentWeeks, kDifferentObservables, kOverlap };

/// The files of a document, which has at least one, sorted by their start.
class SplitSources {
public:
    explicit SplitSources(const CTolvernDoc& document);

    SourceCheck check() const;

    const std::vector<const CObsFile*>& files() const { return files_; }
    double earliest_start() const;
    double latest_end() const;
    float smallest_interval() const;

private:
    std::vector<const CObsFile*> files_;
};

struct SplitSettings {
    std::string file_name;
    double start = 0;
    double end = 0;
    double piece_interval = 0;  ///< s; 0 writes one file
    double delta = 0;           ///< s; 0 does not decimate
};

/// The number of files that are written; it may exceed kMaxPieces, which is then refused.
int count_pieces(double start, double end, double piece_interval);

/// One output file.
struct Piece {
    std::string name;
    obs::OBSERVATION_HEADER header;
    RecordFilter filter;
};

struct SplitPlan {
    /// The sources fit together, and the settings ask for at most kMaxPieces files. Every record of the span falls
    /// into exactly one piece.
    SplitPlan(const SplitSources& sources, const SplitSettings& settings);

    /// The first output that is one of the sources, or null.
    const Piece* find_source_among_outputs() const;
    std::vector<std::string> existing_outputs() const;

    std::vector<const CObsFile*> files;
    std::vector<Piece> pieces;
    bool splitting;
};

}  // namespace editor
