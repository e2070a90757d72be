/*
 * Gives each observation type a fixed place in the slot, then sorts the values of a satellite's
 * lines into these places. All type lists must go through collect_obs_types before set_observables
 * assigns index_, which the reading methods rely on. After that, map_obs_columns only changes
 * which column holds which type. read_values fills the slot line by line, and complete needs all
 * of a satellite's values, since it compares them with each other.
 */
#include "decoder/formats/rinex/observation_types.h"

#include <algorithm>
#include <cmath>

#include "decoder/formats/rinex/layout.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::rinex {
namespace {

// Bounds the announced count, which can have six digits, and with it the lines expected per
// satellite: 200 at most.
constexpr int kMaxTypes = 999;
/// A smaller phase is no phase, in cycles.
constexpr double kSmallestPhase = 0.00001;

// By ObservationTypes::Type.
constexpr std::array<std::string_view, 9> kNames{"C1", "P1", "P2", "C2", "L1", "L1", "L2", "D1", "D2"};
constexpr std::array kTypeCodes{obs::OBS_CA, obs::OBS_P1, obs::OBS_P2, obs::OBS_P1_P2, obs::OBS_P1,
                                obs::OBS_P1, obs::OBS_P2, obs::OBS_P1, obs::OBS_P2};

}  // namespace

/// A line with a count begins a list; one without continues it.
void ObservationTypes::read_list_line(std::string_view line) {
    if (const int count = io::to_int(line.substr(0, 6)); count > 0) {
        count_ = static_cast<std::size_t>(std::min(count, kMaxTypes));
        listed_.clear();
        present_ = {};
    }
    for (std::size_t field = 0; field < kTypesPerLine && listed_.size() < count_; ++field) {
        const std::string_view name = io::columns(line, 10 + 6 * field, 2);
        // Of a type that is listed again only a second L1 has a place.
        std::size_t type = 0;
        while (type < kNames.size() && (present_[type] || !platform::equal_ignoring_case(name, kNames[type]))) ++type;
        // An unknown or repeated type is listed too, as kNotStored, so that the types behind it
        // keep their columns.
        listed_.push_back(static_cast<Type>(type));
        present_[type] = true;
    }
}

void ObservationTypes::collect_obs_types(std::string_view line) {
    read_list_line(line);
    for (const Type type : listed_) {
        if (type != kNotStored && std::count(stored_.begin(), stored_.end(), type) == 0) stored_.push_back(type);
    }
}

// The comparisons with kC2 and kD1 rely on the order of the enum: codes, then carriers, then
// Dopplers. Carriers take a loop of their own: L2 listed before L1 still gets index 1, and L1
// index 0.
void ObservationTypes::set_observables(obs::OBSERVATION_HEADER& header) {
    const auto enter = [this](Type type, obs::TypeList& list, std::uint16_t& count) {
        index_[type] = count;
        list[count++] = kTypeCodes[type];
    };
    header.num_code = header.num_carrier = header.num_doppler = 0;
    header.code_types = header.carrier_types = {obs::OBS_P1, obs::OBS_P2};
    for (const Type type : stored_) {
        if (type <= kC2) enter(type, header.code_types, header.num_code);
        if (type >= kD1) enter(type, header.doppler_types, header.num_doppler);
    }
    for (const Type type : {kL1, kSecondL1, kL2}) {
        if (std::count(stored_.begin(), stored_.end(), type) > 0) enter(type, header.carrier_types, header.num_carrier);
    }
    carriers_ = header.num_carrier;
}

// stored_ and index_ stay as they are, so a list in mid-file can reorder the columns without
// moving a type within the slot.
void ObservationTypes::map_obs_columns(std::string_view line) {
    read_list_line(line);
}

// Rounds up: 7 types take (7 + 4) / 5 = 2 lines. It counts the announced types, even if fewer were
// listed.
std::size_t ObservationTypes::lines_per_satellite() const {
    return (count_ + kValuesPerLine - 1) / kValuesPerLine;
}

bool ObservationTypes::read_values(std::string_view line, std::size_t line_index, obs::ObsSlot& slot) {
    bool intact = true;
    const std::size_t first = line_index * kValuesPerLine;
    for (std::size_t i = first; i < std::min(first + kValuesPerLine, listed_.size()); ++i) {
        const Type type = listed_[i];
        // With line_index 1, the type at i = 6 is the line's second field and starts at column 16.
        const std::string_view field = io::columns(line, (i - first) * kFieldWidth, kFieldWidth);
        // A value that lacks its last columns was cut off, and its first digits alone would be a wrong value.
        if (type == kNotStored || field.size() < kValueWidth) continue;

        const std::string_view number = io::trim(field.substr(0, kValueWidth));
        io::TextReader in(number);
        const double value = in.real();
        // A blank field is no error. A malformed one is skipped, and the rest of the line is still
        // read.
        if (!number.empty() && (!in.ok() || !in.rest().empty())) {
            intact = false;
        } else if (type <= kC2) {
            slot.code[index_[type]] = value;
        } else if (type >= kD1) {
            slot.doppler[index_[type]] = io::to_float(value);
        } else {
            read_carrier(type, value, field.substr(kValueWidth), slot);
        }
    }
    return intact;
}

void ObservationTypes::read_carrier(Type type, double value, std::string_view digits, obs::ObsSlot& slot) {
    const int index = index_[type];
    const int loss_of_lock = platform::is_digit(io::column(digits, 0)) ? digits[0] - '0' : 0;
    // Stays set for the rest of the file once an L2 value has carried the bit, as digit 5 (4 + 1)
    // does.
    anti_spoofing_ = anti_spoofing_ || (type == kL2 && (loss_of_lock & kAntiSpoofing) != 0);
    slot.carrier[index] = value;
    slot.flags[index] = static_cast<std::uint8_t>(loss_of_lock & (obs::kLossOfLock | obs::kHalfWavelength));
    slot.snr[index] = ssi_to_snr(io::column(digits, 1));
}

void ObservationTypes::complete(obs::ObsSlot& slot) const {
    for (int i = 0; i < carriers_; ++i) {
        if (std::abs(slot.carrier[i]) < kSmallestPhase) slot.flags[i] = obs::kNoPhase;
    }
    const auto fill = [&](Type missing, Type neighbour) {
        double& code = slot.code[index_[missing]];
        if (present_[missing] && present_[neighbour] && code == 0) code = slot.code[index_[neighbour]];
    };
    // The order matters: P1 may come from P2 first, so C1 can then receive P2's value through P1.
    // A code of 0 counts as missing, and both types must be in the present list.
    fill(kP1, kP2);
    fill(kP2, kP1);
    fill(kC1, kP1);
}

void ObservationTypes::note_l2_squaring(obs::OBSERVATION_HEADER& header) const {
    if (anti_spoofing_) header.carrier_types[index_[kL2]] = obs::OBS_P1_P2;
}

}  // namespace decoder::rinex
