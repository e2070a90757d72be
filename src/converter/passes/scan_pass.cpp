// The first pass: all that the output needs to know before it begins.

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
        settings_.Reset();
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

    /// Gives the number of epochs.
    std::int64_t finish() {
        const Span span = confirmed_.value_or(Span{settings_.first_epoch, settings_.last_epoch});
        data_.store.ResolveWeeks(span.first, span.last);
        if (utc_page_) {
            std::uint16_t& week = data_.iono_utc.utc_week;
            week = io::saturate<std::uint16_t>(resolve_week(week, span.first, kUtcWeeksPerCycle));
        }
        return epochs_;
    }

private:
    struct Span {
        double first;
        double last;
    };

    void take_epoch(std::string_view record) {
        const ObsMask mask = input_.decode_epoch(record, epoch_);
        if (mask == 0) return;
        if (epochs_++ == 0) settings_.first_epoch = epoch_.time;
        settings_.obs_mask |= mask;
        if (settings_.last_epoch > 1) take_spacing(round_to_microsecond(epoch_.time - settings_.last_epoch));
        settings_.last_epoch = epoch_.time;
    }

    void take_spacing(double spacing) {
        if (spacing < settings_.interval || settings_.interval < kMinInterval) settings_.interval = spacing;
        if (spacing > 0 && spacing < obs::kSecondsPerDay) {
            confirmed_ = Span{confirmed_ ? confirmed_->first : settings_.last_epoch, epoch_.time};
        }
    }

    void take_ephemeris(std::string_view record) {
        CSvEphemeris ephemeris;
        if (input_.decoder->DecodeEphemeris(record, ephemeris)) data_.store.Add(ephemeris);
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
    std::int64_t epochs_ = 0;
    bool utc_page_ = false;
    /// Of the epochs that have a neighbour in time, so that one damaged week does not date all the ephemerides.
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
