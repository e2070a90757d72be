/*
 * Writes the pieces of a plan one after another on a background thread. For each piece, every
 * source sends its records through an EpochSequencer into an ObsWriter, and the finished temporary
 * file is then published under the piece's name. Progress flows back through `report` into the
 * status that SplitWorker guards with its mutex, and the answer to `report` carries a cancel the
 * other way.
 */
#include "editor/model/split_worker.h"

#include "editor/model/file_names.h"
#include "obs/epoch_sequencer.h"
#include "obs/obs_writer.h"
#include "platform/format.h"
#include "platform/pending_file.h"

namespace editor {
namespace {

using State = SplitStatus::State;

std::string progress_text(const SplitPlan& plan, std::size_t index) {
    const std::string counter = plan.splitting ? platform::format("(%zu of %zu)", index + 1, plan.pieces.size()) : "";
    return platform::format("%s to File: %s\n%s ", plan.splitting ? "Splitting" : "Merging", counter.c_str(),
                            shortened_path(plan.pieces[index].name).c_str());
}

SplitStatus write_piece(const SplitPlan& plan, std::size_t index,
                        const std::function<bool(const SplitStatus&)>& report) {
    const Piece& piece = plan.pieces[index];
    SplitStatus status{State::kRunning, 0, progress_text(plan, index)};
    // Asked before anything is created, so a cancel between two pieces leaves no temporary file
    // for the next.
    if (!report(status)) return {State::kCancelled, 0, {}};

    auto output = platform::PendingFile::create(piece.name + "_", platform::PendingFile::Leftover::kKeep);
    if (!output) return {State::kFailed, 0, platform::format("Could not open '%s' for writing!", piece.name.c_str())};
    obs::ObsWriter writer(output->stream());
    obs::EpochSequencer sequencer(writer);

    bool cancelled = false;
    // WriteRecords returns false for a cancel and for a failure alike; `cancelled` tells them
    // apart afterwards. A writer that has failed stops the copying early.
    const auto progress = [&](int percent) {
        status.percent = percent;
        cancelled = !report(status);
        return !cancelled && writer.ok();
    };
    bool written = true;
    for (const CObsFile* file : plan.files) written = written && file->WriteRecords(sequencer, piece.filter, progress);
    if (cancelled) return {State::kCancelled, 0, {}};

    // Must come before the writer is asked for its epochs and times, so that they include what the
    // sequencer passes on last.
    sequencer.flush();
    obs::OBSERVATION_HEADER header = piece.header;
    // A piece is headed by the epochs that it holds, and only one that holds none by the span that was asked for.
    if (writer.epochs() > 0) {
        header.start = writer.first_time();
        header.end = writer.last_time();
    }
    written = written && writer.finish(header);
    // A file that is replaced is only given up for one that has reached the disk.
    if (written && platform::exists(piece.name)) written = output->flush_to_disk();
    if (!written || output->publish(piece.name).empty()) {
        return {State::kFailed, 0, platform::format("Could not save '%s'!", piece.name.c_str())};
    }
    return {State::kDone, 100, status.text};
}

}  // namespace

SplitStatus SplitMergeThread(const SplitPlan& plan, const std::function<bool(const SplitStatus&)>& report) {
    SplitStatus status{State::kDone, 0, {}};
    // Starts as kDone to enter the loop; the first piece that ends otherwise stops it, and its
    // status is returned.
    for (std::size_t i = 0; i < plan.pieces.size() && status.state == State::kDone; ++i) {
        status = write_piece(plan, i, report);
    }
    return status;
}

SplitWorker::SplitWorker(SplitPlan plan) : plan_(std::move(plan)) {
    // Started in the body, when the members that the thread uses are all constructed. It holds
    // `this`, so the worker must stay where it is.
    thread_ = std::thread([this] {
        publish(SplitMergeThread(plan_, [this](const SplitStatus& status) {
            publish(status);
            return !cancelled_;
        }));
    });
}

SplitWorker::~SplitWorker() {
    // The flag comes first, or the join would wait for the whole plan. The thread sees it at its
    // next report.
    cancelled_ = true;
    thread_.join();
}

SplitStatus SplitWorker::status() const {
    const std::lock_guard lock(mutex_);
    // Copied under the lock, as the thread may be replacing the text.
    return status_;
}

void SplitWorker::publish(const SplitStatus& status) {
    const std::lock_guard lock(mutex_);
    status_ = status;
}

}  // namespace editor
