#include "converter/passes/obs_output.h"

#include <algorithm>
#include <utility>

#include "converter/orbit/gps_time.h"
#include "io/narrow.h"
#include "platform/path.h"

namespace converter {
namespace {

constexpr std::uint16_t kChannels = 12;
constexpr std::size_t kShortName = 4;
constexpr std::size_t kLongName = 8;
constexpr std::string_view kFirstSite = "    ";
constexpr std::string_view kBetweenSites = "????";
constexpr std::uint8_t kStoredLliBits = obs::kLossOfLock | obs::kHalfWavelength;

/// On its way through the sequencer a slot carries its arc numbers in the flag bytes from here on, which no file of
/// two carriers stores. So a loss of lock in an epoch that is left out is still flagged in the next one written.
constexpr int kArcFlags = 2;

void name_point(obs::OBSERVATION_HEADER& header, const CRinexObsHeaderSettings& settings, std::string_view raw_path) {
    header.point_code = settings.marker_name;
    header.point_info = settings.marker_number;
    header.long_point_number = header.point_code.view().substr(0, kShortName);
    if (header.long_point_number.empty()) {
        const std::string_view name = platform::file_name(raw_path);
        header.long_point_number = name.substr(0, std::min(name.find('.'), kLongName));
    }
}

void set_observables(obs::OBSERVATION_HEADER& header, ObsMask mask) {
    using namespace obs;
    if (has_all(mask, kDualFrequency)) {
        header.set_observables({OBS_CA, OBS_P1, OBS_P2}, {OBS_CA, OBS_P2}, {OBS_CA, OBS_P2});
    } else {
        header.set_observables({OBS_CA}, {OBS_CA}, {OBS_CA});
    }
}

obs::EventRecord point_event(const CSiteRecord& site, std::string name, const obs::Hen& station) {
    obs::EventRecord event;
    event.event_type = obs::EVENT_NEW_POINT;
    event.ref_time = site.time;
    event.point_code = name;
    std::erase(name, ' ');
    event.point_number = name.substr(0, kLongName);
    event.point_info = site.description;
    event.hen = {io::to_float(site.value), station[1], station[2]};
    return event;
}

}  // namespace

ObsOutput::ObsOutput(std::FILE* file, obs::OBSERVATION_HEADER& header, const CConversionData& data,
                     std::string_view raw_path, std::string_view obs_path, ObservationFiles* more_files)
    : header_(header), settings_(data.settings), folder_(platform::folder_of(obs_path)), more_files_(more_files) {
    files_.push_back({RunFiles(file, folder_), std::nullopt});
    header.id_code.fill(obs::kIdCode);
    header.record_length = obs::kHeaderSize;
    header.version = 1;
    header.num_channels = kChannels;
    std::transform(settings_.antenna_hen.begin(), settings_.antenna_hen.end(), header.hen.begin(), io::to_float);
    header.interval = io::to_float(settings_.interval);
    header.geoid_height = 0;
    header.antenna_type = settings_.antenna_type;
    header.antenna_number = settings_.antenna_number;
    header.gps_utc = static_cast<std::uint8_t>(data.iono_utc.leap_seconds);
    header.ident = 0;
    name_point(header, settings_, raw_path);
    set_observables(header, settings_.obs_mask);

    incoming_ = obs::ObsRecord(header);
    incoming_.site = kFirstSite;
}

void ObsOutput::add_carrier(obs::ObsSlot& slot, int carrier, const CRinexSatObs& sat, std::uint8_t snr) {
    const Observable phase = carrier == 0 ? kL1 : kL2;
    slot.carrier[carrier] = sat.obs[phase];
    slot.doppler[carrier] = io::to_float(sat.obs[carrier == 0 ? kD1 : kD2]);
    slot.snr[carrier] = snr;
    slot.flags[carrier] = sat.lli[phase] & kStoredLliBits;

    std::uint8_t& arc = arcs_added_[slot.satellite - 1][carrier];
    if ((slot.flags[carrier] & obs::kLossOfLock) != 0) ++arc;
    slot.flags[kArcFlags + carrier] = arc;
}

void ObsOutput::add_epoch(const CRinexEpoch& epoch, const CRawObsSet& raw) {
    incoming_.time = epoch.time;
    incoming_.slots.clear();
    for (int i = 0; i < kSatellites; ++i) {
        const CRinexSatObs& sat = epoch.sats[i];
        if (!sat.has_l1) continue;
        obs::ObsSlot& slot = incoming_.add(i + 1);
        slot.code = {sat.obs[kC1], sat.obs[kP1], sat.obs[kP2]};
        add_carrier(slot, 0, sat, raw.sats[i].snr);
        if (sat.has_l2) add_carrier(slot, 1, sat, raw.sats[i].snr);
    }
    sequencer_.write(incoming_);
}

void ObsOutput::add_site(const CSiteRecord& site) {
    const bool reached = site.code == kSiteReached || site.code == kSecondSiteReached;
    if (!reached && site.code != kSiteLeft && site.code != kSecondSiteLeft) return;

    std::string name = site.name;
    if (name.empty()) {
        CGpsTime time;
        time.SetGpsSeconds(site.time);
        name = settings_.marker_name + time.Format(" %X");
    }
    incoming_.site = reached ? std::string_view(name) : kBetweenSites;
    header_.ident = obs::kStopAndGo;
    sequencer_.write(point_event(site, name, header_.hen));
}

std::int64_t ObsOutput::left_out() const {
    std::int64_t left_out = sequencer_.left_out() + left_out_;
    for (const File& file : files_) left_out += file.runs.left_out();
    return left_out;
}

double ObsOutput::in_file_week(double time) const {
    return round_to_microsecond(time - files_.back().week.value_or(week_of(time)) * obs::kSecondsPerWeek);
}

void ObsOutput::write(const obs::ObsRecord& epoch) {
    // A recording that runs on beyond what one header spans goes on in the next file, where there is one.
    if (!can_take(epoch.time) && begin_file()) run_joins_ = false;
    std::optional<double>& week = files_.back().week;
    if (!week) week = week_of(epoch.time);
    outgoing_ = epoch;
    outgoing_.time = in_file_week(epoch.time);
    obs::ObsWriter& writer = runs().present();
    // Before the arcs are counted, so that a loss of lock in an epoch left out is flagged in the next one.
    if (run_joins_ && writer.epochs() > 0 && outgoing_.time <= writer.last_time() + obs::kSameTime) {
        ++left_out_;
        return;
    }
    if (!obs::ObsWriter::can_hold(outgoing_.time)) ++epochs_beyond_span_;
    for (obs::ObsSlot& slot : outgoing_.slots) {
        const bool new_in_file = std::exchange(new_in_file_[slot.satellite - 1], false);
        // A slot without the second carrier has no signal strength for it.
        for (int carrier = 0; carrier < kCarriers && slot.snr[carrier] != 0; ++carrier) {
            const std::uint8_t arc = slot.flags[kArcFlags + carrier];
            if (std::exchange(arcs_written_[slot.satellite - 1][carrier], arc) != arc || new_in_file)
                slot.flags[carrier] |= obs::kLossOfLock;
        }
    }
    writer.write(outgoing_);
}

void ObsOutput::write(const obs::EventRecord& event) {
    obs::EventRecord dated = event;
    dated.ref_time = in_file_week(event.ref_time);
    runs().present().write(dated);
}

void ObsOutput::begin_run_back(double time) {
    // A run without a file to go to is left out where it goes back.
    const bool file_can_hold = obs::ObsWriter::can_hold(in_file_week(time));
    run_joins_ = file_can_hold ? !runs().begin_run() : !begin_file();
    if (!file_can_hold && !run_joins_) ++runs_back_;
}

bool ObsOutput::begin_file() {
    if (more_files_ == nullptr) return false;
    // The present file is complete but for its header, and the runs merged into it hold no file open any more.
    files_ok_ = files_ok_ && runs().merge();
    std::FILE* file = more_files_->begin_file();
    if (file == nullptr) return false;
    files_.push_back({RunFiles(file, folder_), std::nullopt});
    new_in_file_.fill(true);
    return true;
}

DecodeResult ObsOutput::finish(const obs::Xyz& position) {
    sequencer_.flush();
    if (!runs().merge()) return DEC_ERR_WRITE_OBS;
    if (files_.front().runs.present().epochs() == 0) return DEC_ERR_NO_EPHEMERIS_DATA;
    header_.position = position;
    // The files after the first begin with the caller's header as the conversion filled it.
    const obs::OBSERVATION_HEADER filled = header_;
    bool written = ok();
    for (File& file : files_) {
        obs::ObsWriter& writer = file.runs.present();
        obs::OBSERVATION_HEADER own = filled;
        obs::OBSERVATION_HEADER& header = &file == &files_.front() ? header_ : own;
        header.gps_week = io::saturate<std::int16_t>(file.week.value_or(0));
        header.start = writer.first_time();
        // The scan's last epoch is that of the recording, which a file of several does not end with.
        header.end = files_.size() == 1 ? in_file_week(settings_.last_epoch) : obs::kUnsetEnd;
        written = writer.finish(header) && written;
    }
    return written ? DEC_OK : DEC_ERR_WRITE_OBS;
}

}  // namespace converter
