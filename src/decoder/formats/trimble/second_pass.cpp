/*
 * Copies the first pass's file with a site on each epoch, and fixes the position of a file that
 * has none. Both jobs read the file through one reader, which throws when the file ends before the
 * epochs that the first pass counted. The copy steps through epochs and occupations side by side
 * and never goes back, so it counts on both being in order of time. Marking and splitting are the
 * same copy: a set of parts makes it cut files where it would otherwise write new-point events.
 */
#include "decoder/formats/trimble/second_pass.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "decoder/formats/trimble/site_names.h"
#include "decoder/formats/trimble/trimble_log.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/single_point.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/occupation_output.h"
#include "decoder/toolkit/output_set.h"
#include "io/narrow.h"
#include "obs/raw_file.h"
#include "platform/path.h"

namespace decoder::trimble {
namespace {

// `log_failed_creation` tells a file that could not be created from other failures by
// `when_not_created`, and builds the logged path from the temporary name held here.
constexpr OutputRules kSecondPassRules{.when_not_created = DEC_ERR_RENAME_TRIMBLE, .slope_needs_height = true};

/// Gives what `create` gives, and logs it when that cannot create a file beside the input.
template <class Create>
auto log_failed_creation(const std::string& input_path, Create create) {
    try {
        return create();
    } catch (const Failure& failure) {
        // `create` runs the whole copy, so failures of reading and writing come through here as
        // well. Only that of creation is logged, and each is thrown on unchanged.
        if (failure.result() == kSecondPassRules.when_not_created) {
            const std::string path = platform::folder_of(input_path) + kSecondPassRules.temporary_name + ".TMP";
            trimble_log("can't open \"%s\" : %s\n", path.c_str(), std::strerror(errno));
        }
        throw;
    }
}

/// Reads the first pass's file back, and keeps asking whether the user wants to stop.
class ReadBack {
public:
    ReadBack(DecodeRun& run, const ClosedObservations& observations)
        : epoch(observations.header), meter_(run, observations.epochs), epochs_(observations.epochs) {
        const std::string& path = observations.file.path();
        trimble_log("opening file \"%s\"\n", path.c_str());
        stream_ = file_.open(path.c_str(), true);
        if (!stream_) {
            trimble_log("can't open \"%s\" : %s\n", path.c_str(), std::strerror(errno));
            // The destructor does not run after a throw from here, so a file that never opened is
            // not logged as closed.
            throw Failure(DEC_ERR_OPEN_OBS);
        }
        trimble_log("at 7.1 opened %s\n", path.c_str());
    }

    // The body runs before the members are destroyed, so the stream still exists when its closing
    // is logged.
    ~ReadBack() { log_close(stream_.get()); }

    /// Reads a record into the member of its kind.
    obs::RecordKind next() {
        meter_.advance(epochs_read_);
        const obs::RecordKind kind = file_.read_record(stream_.get(), epoch, position, event);
        if (kind == obs::RecordKind::kEpoch) ++epochs_read_;
        // The end of the file and a record that cannot be read both come as `kNone`, and the count
        // tells them apart: after 60 of 100 epochs it is a failure, after all 100 it is the end.
        if (kind == obs::RecordKind::kNone && epochs_read_ < epochs_) throw Failure(DEC_ERR_READ_OBS);
        return kind;
    }

    // These three are used again for each record, so a caller must be done with one before it asks
    // for the next of that kind.
    obs::ObsRecord epoch;
    obs::NavRecord position;
    obs::EventRecord event;

private:
    obs::ObsRawFile file_;
    platform::File stream_;
    ProgressMeter meter_;
    std::int64_t epochs_;
    std::int64_t epochs_read_ = 0;
};

/// Copies the records of the whole recording and tells each epoch its site.
class SecondPass {
public:
    /// With `parts`, each occupation after the first begins a new file.
    SecondPass(DecodeRun& run, const std::string& input_path, const ClosedObservations& whole,
               const std::vector<TrimbleSite>& sites, OutputSet* parts)
        : sites_(sites),
          parts_(parts),
          header_(whole.header),
          output_(run, input_path, header_, kSecondPassRules),
          in_(run, whole) {
        // A week or a position that the input does not supply is no reason to lose its observations.
        if (!whole.header.validate()) trimble_log("Is it the openIn...");
        // The copied header still has the span of the whole recording, which would be wrong for a
        // file of one occupation.
        header_.start = obs::kUnsetStart;
        header_.end = obs::kUnsetEnd;
    }

    /// Gives the last file.
    ClosedObservations run() {
        trimble_log("at 7.2\n");
        for (auto kind = in_.next(); kind != obs::RecordKind::kNone; kind = in_.next()) {
            if (kind == obs::RecordKind::kEpoch) copy_epoch(in_.epoch);
            if (kind == obs::RecordKind::kNavigation) output_.write(in_.position);
            if (kind == obs::RecordKind::kEvent) write_event(in_.event);
        }
        trimble_log("at 7.4\n");
        log_close(&output_);
        if (parts_ != nullptr) {
            // No occupation has begun when no epoch fell into one. The first then lends its name
            // and height, so `sites` must not be empty.
            const TrimbleSite& last = present_ != nullptr ? *present_ : sites_.front();
            describe_part(last, last.name);
        }
        return output_.close();
    }

private:
    /// Null on the way between two sites.
    const TrimbleSite* site_at(double time) {
        while (next_site_ < sites_.size() && time > sites_[next_site_].end) ++next_site_;
        // Both limits belong to the occupation. With sites from 100 to 200 and from 200 to 300, an
        // epoch at 200 still goes to the first, and one at 201 to the second. An open end is
        // infinite and is never passed.
        return next_site_ < sites_.size() && time >= sites_[next_site_].start ? &sites_[next_site_] : nullptr;
    }

    // The order matters: a new occupation must cut the file before this epoch changes the header's
    // position or is written, or both would land in the file of the site before. Epochs on the way
    // leave `present_` alone, so they stay in the file of the site they come from.
    void copy_epoch(obs::ObsRecord& epoch) {
        const TrimbleSite* site = site_at(epoch.time);
        if (site != nullptr && site != present_) begin_occupation(*site, epoch.time);
        // The position is the site's: the way to the next one counts only when the site itself gave no fix.
        if (parts_ != nullptr && (site != nullptr || !site_is_fixed_) && fix_part(epoch))
            site_is_fixed_ = site != nullptr;
        epoch.site = site != nullptr ? site_code(site->name) : std::string(OccupationOutput::kNoSite);
        output_.write(epoch);
    }

    /// A fix from damaged ranges may be plausible and yet too far from the ground for the reader: it is not taken.
    bool fix_part(const obs::ObsRecord& epoch) {
        const obs::Xyz before = header_.position;
        // `from_epoch` puts its fix straight into the header, so a refused one has to be undone by
        // hand.
        if (!fix_.from_epoch(epoch, header_)) return false;
        if (obs::is_valid_position(header_.position)) return true;
        header_.position = before;
        return false;
    }

    void begin_occupation(const TrimbleSite& site, double time) {
        trimble_log("at 7.3\n");
        // The first occupation has no file before it to cut, so even a split begins with the
        // event.
        if (parts_ != nullptr && present_ != nullptr) {
            // The file being cut belongs to the site that ends, so the header must describe that
            // one, and `present_` may move on only afterwards.
            describe_part(*present_, claim_site_name(present_->name));
            parts_->add(output_.cut(time));
        } else {
            write_event(OccupationOutput::new_point_event(time, site.name, io::to_float(site.antenna_height)));
        }
        present_ = &site;
        site_is_fixed_ = false;
    }

    void describe_part(const TrimbleSite& site, const std::string& name) {
        trimble_log("rewriting header\n");
        header_.long_point_number = name;
        header_.hen[0] = io::to_float(site.antenna_height);
    }

    void write_event(const obs::EventRecord& event) {
        trimble_log("writing event %c %c at %ld\n", 'E', 'R', io::saturate<long>(event.ref_time));
        output_.write(event);
    }

    // Held by reference, and `present_` points into it: the caller's list must stay unchanged
    // while the copy runs.
    const std::vector<TrimbleSite>& sites_;
    OutputSet* parts_;
    // Must stay declared before `output_`, whose constructor is given it.
    obs::OBSERVATION_HEADER header_;
    ObservationOutput output_;
    ReadBack in_;
    ApproxPosition fix_;
    // The first occupation whose end has not passed; it only grows.
    std::size_t next_site_ = 0;
    const TrimbleSite* present_ = nullptr;  ///< the occupation that began last
    bool site_is_fixed_ = false;
};

}  // namespace

// A header with a plausible position costs no reading. Otherwise the file is read from its start
// until one epoch gives a valid fix, so a second call with the other `FixFrom` tries the early
// epochs again.
void fix_position(DecodeRun& run, ClosedObservations& observations, FixFrom from) {
    obs::OBSERVATION_HEADER& header = observations.header;
    if (DecoderTools::position_plausible(header.position)) return;

    ReadBack in(run, observations);
    ApproxPosition fix;
    while (!obs::is_valid_position(header.position)) {
        const obs::RecordKind kind = in.next();
        if (kind == obs::RecordKind::kNone) {
            // The last fix tried may stand here although it was not valid. Clearing it lets
            // callers see that there is none.
            header.position = {};
            return;
        }
        // For a record of another kind `in.epoch` is still the epoch before it, which is why the
        // kind is tested as well.
        const bool serves = from == FixFrom::kAnyEpoch || ephemeris_table.serves(in.epoch, header.gps_week);
        if (kind == obs::RecordKind::kEpoch && serves) fix.from_epoch(in.epoch, header);
    }
    rewrite_header(observations);
}

void rewrite_header(ClosedObservations& observations) {
    const obs::OBSERVATION_HEADER& header = observations.header;
    // Only the header is written, so the file is opened for update, which keeps the records behind
    // it.
    platform::File file = trimble_open(observations.file.path(), platform::OpenMode::kUpdate);
    if (!file) throw Failure(DEC_ERR_OPEN_OBS);
    const bool written = header.write(file.get());
    log_close(file.get());
    // Closing comes first in the condition, so the file is closed even when writing failed. A
    // failed close counts as a failed write, since buffered bytes may reach the disk only then.
    if (!platform::close_file(std::move(file)) || !written) throw Failure(DEC_ERR_WRITE_OBS);
}

// Without parts the copy is one file. The first pass's file is left in place for the caller to
// remove.
ClosedObservations mark_occupations(DecodeRun& run, const std::string& input_path, const ClosedObservations& whole,
                                    const std::vector<TrimbleSite>& sites) {
    return log_failed_creation(input_path, [&] { return SecondPass(run, input_path, whole, sites, nullptr).run(); });
}

void split_occupations(DecodeRun& run, const std::string& input_path, const ClosedObservations& whole,
                       const std::vector<TrimbleSite>& sites, const Companions& companions) {
    OutputSet parts(run, input_path, whole.header);
    // The copy adds each file to `parts` as it cuts it and returns the last one, which is added
    // here, so the parts stand in the order of the occupations. A failure on the way throws before
    // anything is published.
    parts.add(log_failed_creation(input_path, [&] { return SecondPass(run, input_path, whole, sites, &parts).run(); }));
    trimble_log("at 7.5\n");
    parts.publish(companions);
}

}  // namespace decoder::trimble
