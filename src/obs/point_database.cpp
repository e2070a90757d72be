/*
 * Reads, writes and prints the fixed-size records of a point database, and finds positions in it
 * by name. Reading and writing share point_layout, which keeps the two in step. lookup_point
 * derives the path from the working directory, fills one PointCache and answers later queries from
 * memory.
 */
#include "obs/point_database.h"

#include <utility>

#include "obs/field_codec.h"
#include "platform/ascii.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"

namespace obs {
namespace {

using platform::format;

constexpr std::size_t kMaxCachedPoints = 1000;

// Field order is file order. The sizes must add up to kPointRecordSize: 123 bytes up to `flags`
// and 70 from `N` to `projection` make 193.
template <class Point, class Fields>
void point_layout(Point& p, Fields& fields) {
    fields(p.magic, p.length, p.name, p.point_code, p.point_info, p.pos, p.cov, p.flags);
    fields(p.N, p.E, p.zone, p.h_ell, p.h_geo, p.time, p.projection);
}

/// Label and printed value of every field.
std::vector<std::pair<const char*, std::string>> printed_fields(const PointRecord& p) {
    std::string covariance;
    for (const double element : p.cov) covariance += format("%9.7e ", element);
    return {{"magic", std::string(p.magic.raw())},
            {"length", format("%d ", p.length)},
            {"name", std::string(p.name.raw())},
            {"point_code", std::string(p.point_code.raw())},
            {"point_info", std::string(p.point_info.raw())},
            {"pos", format("%f %f %f ", p.pos[0], p.pos[1], p.pos[2])},
            {"cov", covariance},
            {"flags", format("%d ", p.flags)},
            {"N", format("%f ", p.N)},
            {"E", format("%f ", p.E)},
            {"zone", format("%d ", p.zone)},
            {"h_ell", format("%f ", p.h_ell)},
            {"h_geo", format("%f ", p.h_geo)},
            {"time", format("%d ", p.time)},
            {"projection", std::string(p.projection.raw())}};
}

}  // namespace

// The buffer starts zeroed, so a short read still decodes to defined values. At the end of the
// file the magic is missing, which gives kNotAPoint; the first 100 bytes of a good record give
// kIncomplete. `point` is overwritten in either case.
PointStatus read_point(std::FILE* file, PointRecord& point) {
    std::array<std::uint8_t, kPointRecordSize> bytes{};
    const bool complete = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    FieldReader in(bytes);
    point_layout(point, in);
    if (point.magic != PointRecord().magic || point.length != kPointRecordSize) return PointStatus::kNotAPoint;
    return complete ? PointStatus::kOk : PointStatus::kIncomplete;
}

PointStatus write_point(std::FILE* file, const PointRecord& point) {
    FieldWriter<kPointRecordSize> out;
    point_layout(point, out);
    return out.write_to(file) ? PointStatus::kOk : PointStatus::kIncomplete;
}

bool dump_point(std::FILE* file, const PointRecord& point) {
    std::string text;
    for (const auto& [label, value] : printed_fields(point)) text += format("%-10s: ", label) + value + '\n';
    return platform::write_text(file, text);
}

bool dump_point_values(std::FILE* file, const PointRecord& point) {
    std::string text;
    for (const auto& [label, value] : printed_fields(point)) text += value + ' ';
    return platform::write_text(file, text + '\n');
}

// "AB1" becomes "AB1_____"; a name of 8 or more characters is returned whole.
std::string pad_point_name(std::string_view name) {
    std::string padded(name);
    if (padded.size() < kPointNameLength) padded.resize(kPointNameLength, '_');
    return padded;
}

std::string point_db_path(std::string_view working_directory) {
    const std::string directory = platform::native_path(working_directory);
    // Searching from index 1 skips the root's slash. Without a second slash the whole path is
    // kept, so /proj leads to /proj/corvpts.dbs.
    const std::string project = directory.size() <= 1 ? "." : directory.substr(0, directory.find('/', 1));
    return project + "/corvpts.dbs";
}

PointCache::PointCache(std::string_view path) {
    const platform::File file = platform::open_file(path, platform::OpenMode::kRead);
    if (!file) return;
    PointRecord point;
    while (entries_.size() < kMaxCachedPoints && std::feof(file.get()) == 0 && std::ferror(file.get()) == 0) {
        // A record that is not a point is passed over, and reading goes on 193 bytes further until
        // the stream reports its end or an error.
        if (read_point(file.get(), point) == PointStatus::kOk) entries_.push_back({point.name.str(), point.pos});
    }
}

std::optional<Xyz> PointCache::find(std::string_view name) const {
    // Only the wanted name is cut and padded. Stored names are compared as they are, so they need
    // their '_' already.
    const std::string wanted = pad_point_name(name.substr(0, kPointNameLength));
    for (const Entry& entry : entries_) {
        if (platform::equal_ignoring_case(entry.name, wanted)) return entry.position;
    }
    return std::nullopt;
}

std::optional<Xyz> lookup_point(std::string_view name) {
    // Built once, so a later change of working directory has no effect.
    static const PointCache cache(point_db_path(platform::current_directory()));
    return cache.find(name);
}

}  // namespace obs
