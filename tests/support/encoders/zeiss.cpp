/*
 * Writes a simulated sky as a Zeiss recording of three files with a common stem: station data,
 * orbits and measurements. Each function packs the body of one block type in little-endian order
 * and leaves the framing to sync_block. Weeks are stored modulo 1024, so week 1100 becomes 76.
 */
#include "support/encoders/zeiss.h"

#include "support/packing.h"

namespace support {
namespace zeiss {
namespace {

std::string write_recording(const Sky& sky, const std::string& folder) {
    const Scenario& scenario = sky.scenario();
    create_file(folder + "0815A.STN") << receiver_block("Carl Zeiss RD24")
                                      << occupation_block(scenario.week, scenario.start, "0815", 1.5);
    // The orbits go to a companion file as they first appear, while each epoch in the measurement
    // file is followed at once by its position.
    std::ofstream orbits = create_file(folder + "0815A.ORB");
    std::ofstream observations = create_file(folder + "0815A.MES");
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        for (const Orbit& orbit : epoch.new_orbits) {
            orbits << ephemeris_block(orbit);
        }
        observations << epoch_block(epoch) << navigation_block(epoch, sky.position());
    });
    return folder + "0815A.MES";
}

}  // namespace

std::string ephemeris_block(const Orbit& orbit) {
    return sync_block(205, Packer().at(12).raw(raw_ephemeris(orbit)).zeros(2).bytes());
}

std::string epoch_block(const SkyEpoch& epoch, unsigned flags, double lock_time) {
    Packer out;
    // The count is of records, not satellites, as each band has its own. A record takes 42 bytes
    // after a head of 14, so ten satellites make 854 bytes.
    out.le<std::int32_t>(epoch.week % 1024).le<double>(epoch.seconds).le<std::int16_t>(2 * epoch.signals.size());
    for (const Signal& s : epoch.signals) {
        for (const Band band : {kL1, kL2}) {
            // The phase is stored with its sign reversed against the sky's carrier.
            out.le<std::int16_t>(s.prn).le<std::uint32_t>(flags).le<double>(s.code[band]).le<double>(-s.carrier[band]);
            out.zeros(8).le<float>(s.doppler[band]).le<float>(s.snr[band]).le<float>(lock_time);
        }
    }
    return sync_block(201, out.bytes());
}

std::string navigation_block(const SkyEpoch& epoch, const Vector3& position, int status) {
    Packer out;
    out.le<std::int32_t>(epoch.week % 1024).le<double>(epoch.seconds);
    for (const double coordinate : position) out.le<double>(coordinate);
    // The coordinates end at byte 36; `at` skips to the fixed places of the status and the
    // dilutions.
    return sync_block(202, out.at(48).le<std::int16_t>(status).at(58).le<float>(2).le<float>(1.5).zeros(2).bytes());
}

std::string occupation_block(int week, double start, std::string_view site, double antenna_height,
                             std::string_view text) {
    Packer out;
    // The text has no fixed width, so the zero byte marks its end.
    out.le<std::int32_t>(week % 1024).le<double>(start).le<float>(antenna_height).text(site, 5).raw(text).byte(0);
    return sync_block(203, out.bytes());
}

std::string receiver_block(std::string_view type) {
    return sync_block(204, Packer().at(92).byte(10).at(162).text("  V2.10 Nov 97", 80).text(type, 80).bytes());
}

}  // namespace zeiss

// The position is written as exact doubles, so no tolerance is given for it.
Format zeiss_format() {
    return {.name = "zeiss",
            .type = DT_ZEISS,
            .write = zeiss::write_recording,
            .fidelity = {.codes = {kL1, kL2}, .carriers = {kL1, kL2}, .dopplers = {kL1, kL2}, .position_m = 0}};
}

}  // namespace support
