#include "support/encoders/ashtech.h"

#include <cmath>
#include <numbers>

#include "support/packing.h"

namespace support::ashtech {
namespace {

std::string write_recording(const Sky& sky, const std::string& folder) {
    std::string path = folder + "BSIMUA98.085";
    std::ofstream observations = create_file(path);
    std::ofstream ephemerides = create_file(folder + "ESIMUA98.085");
    observations << file_header(3, 3);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        observations << epoch_of(epoch, sky.position()).bytes();
        for (const Orbit& orbit : epoch.new_orbits) ephemerides << ephemeris(orbit);
    });
    return path;
}

}  // namespace

std::string Epoch::bytes() const {
    Packer out;
    out.text(site, 4).le<double>(seconds);
    for (const double coordinate : position) out.le<double>(coordinate);
    out.at(48).le<double>(clock_m).at(64).le<std::uint16_t>(pdop).le<std::int8_t>(satellites.size());
    for (const Satellite& satellite : satellites) {
        out.byte(satellite.number).byte(satellite.elevation_deg).zeros(2);
        for (const Block& b : satellite.blocks) {
            out.le<double>(b.range_m / kLightSpeed).le<float>(b.smoothing_m).zeros(3);
            out.byte(b.warning).byte(b.quality).byte(b.level).zeros(1);
            out.le<std::int32_t>(std::lround(b.doppler_hz * 1e4)).le<double>(b.phase_cycles);
        }
    }
    return out.bytes();
}

std::string file_header(int mode, int blocks, std::string_view receiver, std::string_view firmware) {
    Packer out;
    out.text("Version:", 10).byte(3).text(receiver, 20).text(firmware, 10);
    return out.le<std::int16_t>(mode).at(47).byte(blocks).zeros(42).bytes();
}

Epoch epoch_of(const SkyEpoch& epoch, const Vector3& position) {
    Epoch record;
    record.seconds = epoch.seconds;
    record.position = position;
    record.clock_m = epoch.clock * kLightSpeed;
    for (const Signal& s : epoch.signals) {
        const auto block = [&](Band band) {
            constexpr double kSmoothing = 1.25;
            return Block{.range_m = s.code[band] + kSmoothing,
                         .smoothing_m = kSmoothing,
                         .doppler_hz = s.doppler[band],
                         .phase_cycles = s.carrier[band]};
        };
        record.satellites.push_back({s.prn, static_cast<int>(s.elevation_deg), {block(kL1), block(kL1), block(kL2)}});
    }
    return record;
}

std::string ephemeris(const Orbit& o) {
    constexpr double kPi = std::numbers::pi;
    Packer out;
    out.le<std::int16_t>(o.week_beside_toe() % 1024).at(6).le<float>(o.tgd).at(14).le<std::int32_t>(o.toc);
    out.le<float>(o.af2).le<float>(o.af1).le<float>(o.af0).le<std::int32_t>(o.iode).le<float>(o.delta_n / kPi);
    out.le<double>(o.m0 / kPi).le<double>(o.e).le<double>(o.sqrt_a).le<std::int32_t>(o.toe);
    for (const double term : {o.cic, o.crc, o.cis, o.crs, o.cuc, o.cus}) out.le<float>(term);
    for (const double angle : {o.omega0, o.omega, o.i0}) out.le<double>(angle / kPi);
    out.le<float>(o.omega_dot / kPi).le<float>(o.idot / kPi);
    out.le<std::int16_t>(o.ura).le<std::int16_t>(o.health).zeros(2);
    return static_cast<char>(o.prn) + out.bytes();
}

Format z12_format() {
    return {
        .name = "ashtech",
        .type = DT_ASHTECH,
        .write = write_recording,
        .fidelity = {
            .codes = {kL1, kL1, kL2}, .carriers = {kL1, kL1, kL2}, .dopplers = {kL1, kL1, kL2}, .position_m = 0.001}};
}

}  // namespace support::ashtech
