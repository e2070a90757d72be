#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "obs/records.h"

namespace decoder::rinex {

/// The observation types of one RINEX file: which of them the ".obs" file stores, and where each stands on a
/// satellite's lines. The types may change in mid-file, so all their lines are collected before any is mapped.
class ObservationTypes {
public:
    /// Notes the types of a "# / TYPES OF OBSERV" line that the ".obs" file needs room for.
    void collect_obs_types(std::string_view line);

    /// Enters what was collected in the header's lists: codes and Dopplers as they first appeared, L1 before L2.
    void set_observables(obs::OBSERVATION_HEADER& header);

    /// Makes a "# / TYPES OF OBSERV" line describe the observation lines that follow.
    void map_obs_columns(std::string_view line);

    std::size_t lines_per_satellite() const;

    /// Reads the values on the satellite's line with that index. False when one of them is not a number.
    bool read_values(std::string_view line, std::size_t line_index, obs::ObsSlot& slot);

    /// After a satellite's last line: marks missing phases and fills a missing code from its neighbour.
    void complete(obs::ObsSlot& slot) const;

    /// Gives L2 the type of a cross-correlated carrier once it has been observed under anti-spoofing.
    void note_l2_squaring(obs::OBSERVATION_HEADER& header) const;

private:
    enum Type : std::uint8_t { kC1, kP1, kP2, kC2, kL1, kSecondL1, kL2, kD1, kD2, kNotStored };

    void read_list_line(std::string_view line);
    void read_carrier(Type type, double value, std::string_view digits, obs::ObsSlot& slot);

    std::vector<Type> stored_;                    ///< in order of first appearance
    std::array<int, kNotStored> index_{};         ///< of each stored type among the slot's values of its kind
    std::vector<Type> listed_;                    ///< the present list, in the order of the fields
    std::array<bool, kNotStored + 1> present_{};  ///< whether the present list has a type
    std::size_t count_ = 0;                       ///< of types, as the present list announces it
    int carriers_ = 0;
    bool anti_spoofing_ = false;
};

}  // namespace decoder::rinex
