#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/encoders/trimble.h"
#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace support::trimble {

/// Decodes records that a test strings together. The default sky is that of day 85 of 1998.
class Trimble : public testing::Test {
protected:
    /// Type-17 records of the epochs from `first` up to `end`. The ephemerides come before epoch 0.
    std::string epochs(int first, int end) const {
        std::string bytes;
        if (first == 0) {
            for (const Orbit& orbit : sky.orbits()) bytes += ephemeris_record(orbit);
        }
        for (int i = first; i < end; ++i) bytes += epoch_record(sky.epoch(i));
        return bytes;
    }

    /// The same as chains of type 7. Their week and ephemerides are in the companion file: see `write_companion`.
    std::string chains(int first, int end) const {
        std::string bytes;
        for (int i = first; i < end; ++i) bytes += satellite_records(sky.epoch(i));
        return bytes;
    }

    int run(const std::string& records) { return host.run(folder.write("00ab_123.dat", records)); }

    /// The "eph" file of the sky's ephemerides, as a receiver that writes type 7 leaves it.
    void write_companion() const { folder.write("00ab_123.eph", companion_file(sky.orbits())); }

    ObsContent decode(const std::string& records) {
        EXPECT_EQ(run(records), 0);
        return read_obs(host.only());
    }

    /// Number `field` (from 0) of line `line` of the first record of the navigation file.
    double navigation_value(int line, int field) const {
        const std::string text = read_file(host.only("N"));
        std::size_t start = text.find("END OF HEADER");
        for (int i = 0; i <= line; ++i) start = text.find('\n', start) + 1;
        std::string number = text.substr(start + 3 + 19 * field, 19);
        return std::stod(number.replace(number.find('D'), 1, "e"));
    }

    ScratchFolder folder;
    FakeHost host;
    Sky sky;
    const std::string receiver = receiver_record(950);
    const Signal signal = sky.epoch(0).signals[0];
};

}  // namespace support::trimble
