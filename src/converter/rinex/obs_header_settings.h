#pragma once

#include <array>
#include <string>

#include "converter/records/observables.h"
#include "obs/geodesy.h"

namespace converter {

/// What an observation header says: the texts that a user may give, and the numbers that the raw file gives.
struct CRinexObsHeaderSettings {
    /// Resets the numbers and leaves the texts.
    void Reset() {
        approx_xyz = antenna_hen = {};
        wavelength_factors = {1, 1};
        obs_mask = 0;
        interval = first_epoch = last_epoch = 0;
    }

    std::string marker_name;
    std::string marker_number;
    std::string observer;
    std::string agency;
    std::string receiver_number;
    std::string receiver_type;
    std::string receiver_version;
    std::string antenna_number;
    std::string antenna_type;

    obs::Xyz approx_xyz{};
    std::array<double, 3> antenna_hen{};  ///< height, east and north, m
    std::array<int, 2> wavelength_factors{1, 1};
    ObsMask obs_mask = 0;
    double interval = 0;     ///< s
    double first_epoch = 0;  ///< continuous GPS seconds
    double last_epoch = 0;   ///< continuous GPS seconds
};

}  // namespace converter
