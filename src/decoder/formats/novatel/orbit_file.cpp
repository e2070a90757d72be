/*
 * Finds the ephemeris file that belongs to a recording and reads it record by record.
 * `open_beside` derives its path, checks its prologue and moves to the first record; `next` then
 * parses blocks of fixed size and passes over those that fail.
 */
#include "decoder/formats/novatel/orbit_file.h"

#include <utility>

#include "decoder/formats/novatel/prologue.h"
#include "decoder/toolkit/raw_fields.h"
#include "io/byte_reader.h"
#include "io/narrow.h"
#include "obs/satellites.h"
#include "platform/path.h"

namespace decoder::novatel {
namespace {

constexpr std::string_view kExtension = "orb";
constexpr char kOrbitFileKind = 7;
constexpr std::size_t kRecordSize = 190;

std::optional<BroadcastEphemeris> parse_record(io::ByteReader in) {
    // The fields have to be read in exactly this order, as each read moves `in` on; together with
    // the skipped bytes they fill the 190 of a record.
    const auto term = [&in] { return DecoderTools::be_number(in.bytes(sizeof(double))); };
    BroadcastEphemeris e;
    e.prn = in.byte();
    e.week = unroll_week(in.le<std::uint16_t>());
    in.skip(8);
    e.tgd = term();
    e.iodc = io::saturate<std::int32_t>(term());
    for (double* value : {&e.toc, &e.af2, &e.af1, &e.af0}) *value = term();
    e.iode = in.byte();
    for (double* value : {&e.crs, &e.delta_n, &e.m0, &e.cuc, &e.e, &e.cus}) *value = term();
    const double sqrt_a = term();
    e.a = sqrt_a * sqrt_a;
    for (double* value : {&e.toe, &e.cic, &e.omega0, &e.cis, &e.i0, &e.crc, &e.omega, &e.omega_dot, &e.idot}) {
        *value = term();
    }
    e.health = in.byte();
    e.ura = in.byte();
    e.l2_codes = 1;
    // A record cut short by the end of the file shows only here, through `ok`, after all the
    // reads.
    return in.ok() && e.prn <= obs::kLastGpsSatellite ? std::optional{e} : std::nullopt;
}

}  // namespace

std::optional<OrbitFile> OrbitFile::open_beside(const std::string& recording_path) {
    // A shorter name would let the cut below reach into the directory part of the path.
    if (platform::file_name(recording_path).size() < kExtension.size()) return std::nullopt;
    // Replaces the last three characters, whatever they are: "site.bin" becomes "site.orb".
    std::string path = recording_path.substr(0, recording_path.size() - kExtension.size()).append(kExtension);
    auto file = io::FileReader::open(path);
    // A recording that itself bears the extension would otherwise be taken for its own companion.
    if (!file || platform::same_file(path, recording_path)) return std::nullopt;
    const auto prologue = peek_prologue(*file);
    if (!prologue || prologue->signature.back() != kOrbitFileKind) return std::nullopt;
    file->seek(prologue->content_start);
    return OrbitFile(std::move(path), std::move(*file));
}

OrbitFile::OrbitFile(std::string path, io::FileReader file) : path_(std::move(path)), file_(std::move(file)) {}

std::optional<BroadcastEphemeris> OrbitFile::next() {
    // The records have one size, so the one behind a damaged record stands where it would have.
    while (!file_.at_end()) {
        if (auto ephemeris = parse_record(io::ByteReader(file_.read(kRecordSize)))) return ephemeris;
    }
    return std::nullopt;
}

}  // namespace decoder::novatel
