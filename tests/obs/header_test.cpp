/*
 * Checks the 432-byte observation header on its way to disk and back. The header tests start from
 * a header that passes validation, change a few fields, and then either save it as h.obs and read
 * it again or validate it in memory and compare the collected messages. File names are relative,
 * so a ScratchFolder has to exist before anything is saved. The last test covers how a path prefix
 * is joined to file names.
 */
#include "obs/header.h"

#include <functional>

#include <gmock/gmock.h>

#include "io/byte_reader.h"
#include "obs/path_prefix.h"
#include "obs/raw_file.h"
#include "platform/format.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace obs {
namespace {

OBSERVATION_HEADER valid_header() {
    OBSERVATION_HEADER header = support::sample_header();
    header.start = 1000;
    header.end = 4000;
    header.interval = 30;
    return header;
}

// Has to return void, because ASSERT_TRUE leaves the function with a plain return. A failure ends
// this helper, not the test that called it.
void save(const OBSERVATION_HEADER& header) {
    ObsRawFile raw;
    raw.header = header;
    ASSERT_TRUE(ObsRawFile::close_write(raw.create("h.obs")));
}

TEST(Header, HasEachFieldAtItsOffset) {
    const support::ScratchFolder folder;
    OBSERVATION_HEADER header = valid_header();
    header.tracks[63] = 7;
    header.l2_squared = -2;
    header.antenna_type.fill("TWENTY CHARACTERS ..");
    header.gps_utc = 13;
    header.decode_time = 915148800;
    save(header);

    const std::string bytes = support::read_file("h.obs");
    // The size agrees with the last field checked below: decode_time takes 4 bytes at 428 and ends
    // at 432.
    ASSERT_EQ(bytes.size(), 432U);
    io::ByteReader in(io::as_bytes(bytes));
    EXPECT_EQ(in.text(8), "Pellanor");
    EXPECT_EQ(in.at(62).le<std::uint16_t>(), 12);
    EXPECT_EQ(in.at(102).le<double>(), header.position[0]);
    EXPECT_EQ(in.at(142).le<std::int16_t>(), 1000);
    EXPECT_EQ(in.at(160).le<float>(), 30);
    // Track counts take 2 bytes each, so entry 63 at 290 puts entry 0 at 164, right behind the
    // 4-byte interval at 160.
    EXPECT_EQ(in.at(290).le<std::uint16_t>(), 7);
    EXPECT_EQ(in.at(316).le<std::uint16_t>(), 0x0201);
    EXPECT_EQ(in.at(326).le<std::int32_t>(), -2);
    EXPECT_EQ(in.at(380).text(20), "TWENTY CHARACTERS ..");
    EXPECT_EQ(in.at(404).text(17), "TEST");
    EXPECT_EQ(in.at(421).byte(), 13);
    EXPECT_EQ(in.at(428).le<std::int32_t>(), 915148800);
}

TEST(Header, OpeningDerivesTheAntennaPositionAndTheIndexMaps) {
    const support::ScratchFolder folder;
    OBSERVATION_HEADER header = valid_header();
    header.point_number.fill("A-\xE4Z!");
    header.hen = {2, 0, 1};
    header.set_observables({OBS_P2, OBS_NONE, OBS_CA}, {OBS_L2_SQUARED}, {});
    save(header);

    ObsRawFile raw;
    ASSERT_NE(raw.open("H.OBS"), nullptr);
    // The hyphen and the byte E4 each come back as an underscore, while the final exclamation mark
    // leaves nothing in the view.
    EXPECT_EQ(raw.header.point_number.view(), "A__Z");
    EXPECT_EQ(raw.header.marker_xyz, header.position);
    const Geodetic marker = xyz_to_geodetic(header.position);
    const Geodetic antenna = xyz_to_geodetic(raw.header.antenna_xyz);
    EXPECT_NEAR(antenna.height_m - marker.height_m, 2, 0.001);
    // The eccentricities begin with height and end with north: {2, 0, 1} lifts the antenna by 2 m
    // and moves it 1 m north. The factor turns degrees of latitude into metres.
    EXPECT_NEAR((antenna.latitude_deg - marker.latitude_deg) * 111245, 1, 0.002);
    EXPECT_NEAR(antenna.longitude_deg, marker.longitude_deg, 1e-10);
    // The map leads from an observable to its column: OBS_CA stands in column 2 and OBS_P2 in
    // column 0.
    EXPECT_THAT(std::span(raw.code_index).first(3), ::testing::ElementsAre(2, ObsRawFile::kAbsent, 0));
    EXPECT_THAT(raw.carrier_index, ::testing::Each(ObsRawFile::kAbsent));
    // OBS_P1 is not among the code types, so the lookup falls back to the column of OBS_CA.
    // OBS_GEO has no such substitute.
    EXPECT_EQ(find_type_index(OBS_P1, header.code_types), 2);
    EXPECT_EQ(find_type_index(OBS_GEO, header.code_types), std::nullopt);
}

TEST(Header, IsRefusedWhenShortOrOverfullEvenWithoutValidation) {
    const support::ScratchFolder folder;
    OBSERVATION_HEADER header = valid_header();
    header.gps_week = kMaxWeek + 1;
    save(header);
    EXPECT_EQ(ObsRawFile().open("h.obs"), nullptr);
    EXPECT_NE(ObsRawFile().open("h.obs", true), nullptr);

    // This copy still carries the week that validation refuses. Opening it with true passes over
    // the week, so the missing last byte alone causes the refusal.
    folder.write("short.obs", support::read_file("h.obs").substr(0, 431));
    EXPECT_EQ(ObsRawFile().open("short.obs", true), nullptr);
    header.num_doppler = 5;
    save(header);
    EXPECT_EQ(ObsRawFile().open("h.obs", true), nullptr);
}

// Shared by the callback and the test, because a plain variadic function cannot carry state. It
// must be cleared before each case, or findings would pile up.
std::string messages;

int note(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    messages += platform::vformat(format, values);
    va_end(values);
    return 0;
}

TEST(Header, ValidationNamesEachFinding) {
    using H = OBSERVATION_HEADER;
    // Each text lists the exact findings in order, each closed by the separator; an empty one
    // means that the header passes. Limits are inclusive: a norm of 5300000 and 200 tracks are
    // accepted. With an interval of 0 the 999 tracks add no finding. Six bad counts from index 35
    // on name four satellites, GPS 36 and 37 and then GLN 1 and 2, and the rest share one closing
    // remark.
    const std::vector<std::pair<std::function<void(H&)>, std::string>> cases{
        {[](H& h) {
             h.position = {5300000, 0, 0};
         },
         ""},
        {[](H& h) { h.tracks[0] = 200; }, ""},
        {[](H& h) { h.id_code.fill("Whatever"); }, "id_code\"Whatever\" != \"Pellanor\";"},
        {[](H& h) { h.record_length = 400; }, "record_length 400 != 432;"},
        {[](H& h) {
             // A NaN coordinate gives one finding and none about the norm, unlike the infinite
             // eccentricity below, which gives two.
             h.position = {NAN, 1, 2};
         },
         "header position nan 1 2 invalid;"},
        {[](H& h) {
             h.position = {0, 3, 4};
         },
         "header position norm invalid: 5.3e+06 <= 5 <= 2.7e+07 needed;"},
        {[](H& h) {
             h.hen = {0, INFINITY, 0};
         },
         "eccentricities 0 inf 0 invalid;eccentricity norm inf > 1e+07;"},
        {[](H& h) { h.gps_week = -1; }, "GPS week -1 invalid;"},
        {[](H& h) { h.gps_week = 5217; }, ""},
        {[](H& h) { h.gps_week = 5218; }, "GPS week 5218 invalid;"},
        {[](H& h) { h.start = 4001; }, "GPS seconds 4001...4000 invalid;"},
        {[](H& h) { h.interval = 0, h.tracks[0] = 999; }, "Interval 0 invalid;"},
        {[](H& h) { h.set_observables({}, {}, {}); }, "Nothing tracked;"},
        {[](H& h) { std::fill_n(&h.tracks[35], 6, 201); },
         "Sat GPS 36 tracked 201 > 200, invalid delta_time ?;Sat GPS 37 tracked 201 > 200, invalid delta_time ?;"
         "Sat GLN  1 tracked 201 > 200, invalid delta_time ?;Sat GLN  2 tracked 201 > 200, invalid delta_time ?;"
         "More tracking errors...;"},
    };
    for (const auto& [change, expected] : cases) {
        H header = valid_header();
        change(header);
        messages.clear();
        EXPECT_EQ(header.validate(note, ';'), expected.empty());
        EXPECT_EQ(messages, expected);
    }
}

TEST(PathPrefix, AppliesToRelativeNamesOnly) {
    PathPrefix prefix;
    prefix.set_dir("data");
    EXPECT_EQ(prefix.resolve("x.obs"), "data/x.obs");
    for (const char* name : {"C:\\x.obs", "\\x.obs", "/x.obs"}) EXPECT_EQ(prefix.resolve(name), name);
    // A bare drive gets no slash, so D: and x.obs join to D:x.obs.
    prefix.set_from_file("D:y.obs");
    EXPECT_EQ(prefix.resolve("x.obs"), "D:x.obs");
}

}  // namespace
}  // namespace obs
