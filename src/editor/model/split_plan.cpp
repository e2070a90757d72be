/*
 * Works out which files a merge, split or decimation has to write. SplitSources sorts the open
 * files by start and checks that they fit together; SplitPlan then gives each piece a name, a
 * header and a filter that is later applied to every source. The settings come in continuous
 * seconds and are turned into seconds of the first source's week, so the plan is only meaningful
 * after check() has found a single week.
 */
#include "editor/model/split_plan.h"

#include <algorithm>

#include "editor/model/file_names.h"
#include "io/narrow.h"
#include "obs/calendar.h"
#include "obs/epoch_sequencer.h"

namespace editor {
namespace {

double week_start(const CObsFile& file) {
    return file.Header().gps_week * obs::kSecondsPerWeek;
}
double start_of(const CObsFile& file) {
    return week_start(file) + file.Header().start;
}
double end_of(const CObsFile& file) {
    return week_start(file) + file.Header().end;
}

// The layouts are compared first. Of each type list only the entries in use count, so leftovers
// behind them make no difference.
bool same_observables(const obs::OBSERVATION_HEADER& a, const obs::OBSERVATION_HEADER& b) {
    const auto same = [](const obs::TypeList& x, const obs::TypeList& y, int count) {
        return std::equal(x.begin(), x.begin() + count, y.begin());
    };
    return obs::SlotLayout(a) == obs::SlotLayout(b) && same(a.code_types, b.code_types, a.num_code) &&
           same(a.carrier_types, b.carrier_types, a.num_carrier) &&
           same(a.doppler_types, b.doppler_types, a.num_doppler);
}

/// Ends one piece and begins the next at `time`, leaving neither a gap nor an overlap. An epoch that a receiver's
/// clock puts just before that time still opens the next piece.
void cut_between(RecordFilter& before, RecordFilter& after, double time, double interval) {
    // At most half an interval, so that the epoch before the cut stays in its own piece: an
    // interval of 1 gives 0.25, one of 0.2 gives 0.1.
    const double early = interval > 0 ? std::min(kEpochTolerance, interval / 2) : 0;
    after.epochs.from = time - early;
    after.others.from = time - obs::kSameTime;
    // Both windows include their limits, so the earlier one ends at the largest double below the
    // later one's start. For a cut at 3600 with interval 1, epochs from 3599.75 on belong to the
    // later piece.
    before.epochs.to = std::nextafter(after.epochs.from, -HUGE_VAL);
    before.others.to = std::nextafter(after.others.from, -HUGE_VAL);
}

}  // namespace

SplitSources::SplitSources(const CTolvernDoc& document) {
    for (const auto& file : document.Files()) {
        const auto starts_later = [&](const CObsFile* other) { return start_of(*other) > start_of(*file); };
        // Goes in before the first file that starts later, so files with equal starts keep the
        // document's order.
        files_.insert(std::ranges::find_if(files_, starts_later), file.get());
    }
}

SourceCheck SplitSources::check() const {
    const obs::OBSERVATION_HEADER& first = files_.front()->Header();
    for (const CObsFile* file : files_) {
        if (file->Header().gps_week != first.gps_week) return SourceCheck::kDifferentWeeks;
        if (!same_observables(file->Header(), first)) return SourceCheck::kDifferentObservables;
    }
    // Neighbours may touch: one may end at 3600 and the next start there. Written negated, so that
    // a NaN limit counts as an overlap.
    const auto overlap = [](const CObsFile* a, const CObsFile* b) { return !(start_of(*b) >= end_of(*a)); };
    return std::ranges::adjacent_find(files_, overlap) == files_.end() ? SourceCheck::kFit : SourceCheck::kOverlap;
}

double SplitSources::earliest_start() const {
    return start_of(*files_.front());
}

// The file that starts last also ends last only if check() found no overlap.
double SplitSources::latest_end() const {
    return end_of(*files_.back());
}

float SplitSources::smallest_interval() const {
    float smallest = files_.front()->Header().interval;
    for (const CObsFile* file : files_) smallest = std::min(smallest, file->Header().interval);
    return smallest;
}

// Both ends belong to the span, so 0 to 7200 in pieces of 3600 makes 3, the last for the epoch at
// 7200. An end before the start still gives 1.
int count_pieces(double start, double end, double piece_interval) {
    return piece_interval > 0 ? std::max(1, io::saturate<int>((end - start) / piece_interval + 1)) : 1;
}

SplitPlan::SplitPlan(const SplitSources& sources, const SplitSettings& settings)
    : files(sources.files()), splitting(settings.piece_interval > 0) {
    const double start = settings.start - week_start(*files.front());
    const double end = settings.end - week_start(*files.front());
    const double interval = settings.delta > 0 ? settings.delta : sources.smallest_interval();

    obs::OBSERVATION_HEADER header = files.front()->Header();
    header.id_code.fill(obs::kIdCode);
    header.record_length = obs::kHeaderSize;
    header.interval = io::to_float(interval);

    const int count = count_pieces(settings.start, settings.end, settings.piece_interval);
    for (int i = 0; i < count; ++i) {
        header.start = start + i * settings.piece_interval;
        // A piece ends one interval before the next begins: with pieces of 3600 and an interval of
        // 30, the first runs from 0 to 3570. The last one takes the end that was asked for.
        header.end = i + 1 < count ? start + (i + 1) * settings.piece_interval - interval : end;
        RecordFilter filter;
        // The grid starts anew with each piece, so an epoch at a piece's start is kept whatever
        // the step.
        filter.grid_origin = header.start;
        filter.grid_step = settings.delta;
        // Also changes the piece before, which is pieces.back() only until the new one is pushed.
        if (i > 0) cut_between(pieces.back().filter, filter, header.start, interval);
        pieces.push_back(
            {splitting ? piece_name(settings.file_name, i) : with_obs_extension(settings.file_name), header, filter});
    }
    // Continuous seconds are coarser than seconds of week, so the limits may have been rounded.
    pieces.front().filter.trim_start(start - obs::kSameTime);
    // Only the outer limits are set here; the inner ones were settled by cut_between.
    pieces.back().filter.trim_end(end + obs::kSameTime);
}

const Piece* SplitPlan::find_source_among_outputs() const {
    for (const Piece& piece : pieces) {
        if (std::ranges::any_of(files, [&](const CObsFile* file) { return file->IsOwnPath(piece.name); })) {
            return &piece;
        }
    }
    return nullptr;
}

std::vector<std::string> SplitPlan::existing_outputs() const {
    std::vector<std::string> names;
    for (const Piece& piece : pieces) {
        if (platform::exists(piece.name)) names.push_back(piece.name);
    }
    return names;
}

}  // namespace editor
