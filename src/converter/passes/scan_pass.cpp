// The first pass: all that the output needs to know before it begins.

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "converter/orbit/ephemeris_store.h"
#include "converter/orbit/gps_time.h"
#include "converter/passes/conversion.h"
#include "converter/passes/raw_input.h"
#include "io/narrow.h"

namespace converter {
namespace {

constexpr const char* kScanText = "Scanning file...";
constexpr int kReports = 20;
constexpr int kMinEphemerides = 4;
/// A shorter spacing, or a step back, stands as the interval only until the next epoch. In seconds.
constexpr double kMinInterval = 0.1;
/// The UTC page gives eight bits of its week.
constexpr double kUtcWeeksPerCycle = 256;

class Scan {
public:
    Scan(const RawInput& input, CConversionData& data) : input_(input), data_(data), settings_(data.settings) {
        data_.store.RemoveAll();
        data_.strays.clear();
        settings_.Reset();
        initial_ = settings_;
    }

    void take(RecordType type, std::string_view record) {
        switch (type) {
            case RECORD_OBS: return take_epoch(record);
            case RECORD_EPHEMERIS: return take_ephemeris(record);
            case RECORD_ANTENNA_HEIGHT: return take_antenna_height(record);
            case RECORD_IONO_UTC: return take_iono_utc(record);
            default: return;
        }
    }

    /// Gives the number of epochs but the strays.
    std::int64_t finish() {
        settle_waiting(true);
        if (!confirmed_) keep_lone();
        // Those after the last epoch kept are logged beside it; without one, nothing dates them.
        for (Logged& logged : logged_) {
            if (logged.before) date_by_epoch(logged.ephemeris, *logged.before);
            data_.store.Add(logged.ephemeris);
        }
        const Span span = confirmed_.value_or(Span{settings_.first_epoch, settings_.last_epoch});
        if (utc_page_) {
            std::uint16_t& week = data_.iono_utc.utc_week;
            week = io::saturate<std::uint16_t>(resolve_week(week, span.first, kUtcWeeksPerCycle));
        }
        return epochs_ - static_cast<std::int64_t>(data_.strays.size());
    }

private:
    struct Span {
        double first;
        double last;
    };

    /// An ephemeris that waits for the epoch kept after it, to find the one that it is logged beside.
    struct Logged {
        std::int64_t after_record;     ///< of observations, the count read before it
        std::optional<double> before;  ///< the time of the epoch kept before it
        CSvEphemeris ephemeris;
    };

    /// An epoch that waits for those after it, which tell whether it is a stray.
    struct Waiting {
        std::int64_t record;
        double time;
        ObsMask mask;
    };

    void take_epoch(std::string_view record) {
        const std::int64_t index = records_++;
        const ObsMask mask = input_.decode_epoch(record, epoch_);
        if (mask == 0) return;
        ++epochs_;
        waiting_.push_back({index, epoch_.time, mask});
        settle_waiting(false);
    }

    /// Settles each waiting epoch once the epochs after it can tell. Without an epoch kept before it, an epoch that
    /// lies far from the next one waits for another: either of the two may be the stray.
    void settle_waiting(bool at_end) {
        while (!waiting_.empty() && (at_end || waiting_.size() > (kept_ ? 1U : 2U))) {
            const auto time_of = [&](std::size_t i) {
                return i < waiting_.size() ? std::optional(waiting_[i].time) : std::nullopt;
            };
            settle(waiting_.front(), time_of(1), time_of(2));
            waiting_.pop_front();
        }
    }

    /// Keeps `epoch`, or takes it for a stray when it lies more than a day from the epoch kept before it and from the
    /// next one (and the one after that, without an epoch before). So the ".obs" file's sequencer would judge it too.
    void settle(const Waiting& epoch, std::optional<double> next, std::optional<double> after_next) {
        const auto far = [&](std::optional<double> other) {
            return !other || std::abs(*other - epoch.time) > obs::kSecondsPerDay;
        };
        if (!confirmed_) lone_.push_back(epoch);
        if ((kept_ || next) && far(kept_) && far(next) && (kept_ || far(after_next))) {
            return data_.strays.push_back({epoch.record, epoch.time});
        }
        keep(epoch);
        if (confirmed_) lone_.clear();
    }

    /// No epoch has a neighbour within a day, so none is a stray: the receiver logged so seldom.
    void keep_lone() {
        if (data_.strays.empty()) return;
        data_.strays.clear();
        settings_.first_epoch = initial_.first_epoch;
        settings_.last_epoch = initial_.last_epoch;
        settings_.interval = initial_.interval;
        settings_.obs_mask = initial_.obs_mask;
        kept_.reset();
        for (const Waiting& epoch : lone_) keep(epoch);
    }

    void keep(const Waiting& epoch) {
        date_ephemerides(epoch);
        if (!kept_) settings_.first_epoch = epoch.time;
        settings_.obs_mask |= epoch.mask;
        if (settings_.last_epoch > 1) take_spacing(round_to_microsecond(epoch.time - settings_.last_epoch), epoch.time);
        settings_.last_epoch = epoch.time;
        kept_ = epoch.time;
    }

    /// Dates the ephemerides logged before the kept `epoch` by it or by the epoch kept before them, whichever lies
    /// nearer their toe, and lets it be the epoch before those that come after it.
    void date_ephemerides(const Waiting& epoch) {
        const auto after =
            std::ranges::find_if(logged_, [&](const Logged& l) { return epoch.record < l.after_record; });
        for (auto logged = logged_.begin(); logged != after; ++logged) {
            const bool by_before =
                logged->before && obs::is_logged_beside_first(*logged->before, epoch.time, logged->ephemeris.toe);
            date_by_epoch(logged->ephemeris, by_before ? *logged->before : epoch.time);
            data_.store.Add(logged->ephemeris);
        }
        for (auto logged = after; logged != logged_.end(); ++logged) logged->before = epoch.time;
        logged_.erase(logged_.begin(), after);
    }

    void take_spacing(double spacing, double time) {
        if (spacing < settings_.interval || settings_.interval < kMinInterval) settings_.interval = spacing;
        if (spacing > 0 && spacing < obs::kSecondsPerDay) {
            confirmed_ = Span{confirmed_ ? confirmed_->first : settings_.last_epoch, time};
        }
    }

    void take_ephemeris(std::string_view record) {
        CSvEphemeris ephemeris;
        if (input_.decoder->DecodeEphemeris(record, ephemeris)) logged_.push_back({records_, kept_, ephemeris});
    }

    void take_antenna_height(std::string_view record) {
        CSiteRecord site;
        if (epochs_ == 0 && input_.decoder->DecodeAntennaHeight(record, site)) settings_.antenna_hen[0] = site.value;
    }

    void take_iono_utc(std::string_view record) {
        CIonoUtcData page;
        if (input_.decoder->DecodeIonoUtc(record, page)) {
            data_.iono_utc = page;
            utc_page_ = true;
        }
    }

    const RawInput& input_;
    CConversionData& data_;
    CRinexObsHeaderSettings& settings_;
    CRawRec epoch_;
    std::int64_t records_ = 0;  ///< of observations
    std::int64_t epochs_ = 0;
    std::deque<Waiting> waiting_;
    std::vector<Logged> logged_;
    std::optional<double> kept_;  ///< the time of the last epoch kept
    /// Every epoch settled while no two have lain within a day of each other, in their order.
    std::vector<Waiting> lone_;
    CRinexObsHeaderSettings initial_;  ///< as the scan begins
    bool utc_page_ = false;
    /// Of the epochs that have a neighbour in time, so that one damaged week does not date the UTC page.
    std::optional<Span> confirmed_;
};

}  // namespace

DecodeResult Conversion::ScanPass(std::int64_t& epochs, const Progress& progress) {
    const std::optional<RawInput> input = RawInput::open(format_index, raw_path, single_only);
    if (!input) return DEC_ERR_OPEN_OBS;
    Scan scan(*input, conversion);

    const std::int64_t length = input->file->GetLength();
    std::int64_t next_report = length / kReports;
    progress.report(0, kScanText);
    std::string_view record;
    for (RecordType type{}; (type = input->file->ReadRecord(record)) != RECORD_END;) {
        if (progress.cancelled()) return DEC_USER_ABORT;
        if (const std::int64_t position = input->file->GetPosition(); position > next_report) {
            progress.report(static_cast<double>(position) * input->scan_share / static_cast<double>(length), kScanText);
            next_report += length / kReports;
        }
        scan.take(type, record);
    }
    epochs = scan.finish();
    if (epochs == 0) return DEC_ERR_NO_OBSERVATIONS;
    return conversion.store.GetCount() >= kMinEphemerides ? DEC_OK : DEC_ERR_NO_EPHEMERIS_DATA;
}

}  // namespace converter
