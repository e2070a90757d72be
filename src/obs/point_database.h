#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "obs/fixed_text.h"
#include "obs/geodesy.h"

/// "corvpts.dbs": the known survey points of a project.
namespace obs {

inline constexpr std::size_t kPointNameLength = 8;
inline constexpr std::uint16_t kPointRecordSize = 193;

struct PointRecord {
    FixedText<4> magic{{'P', 'O', 'I', 'N'}};
    std::uint16_t length = kPointRecordSize;
    FixedText<kPointNameLength> name;  ///< padded with '_'
    FixedText<17> point_code;
    FixedText<16> point_info;
    Xyz pos{};
    std::array<double, 6> cov{};  ///< the symmetric covariance of `pos`
    std::int32_t flags = 0;
    double N = 0;  ///< northing, m
    double E = 0;  ///< easting, m
    std::int32_t zone = 0;
    double h_ell = 0;  ///< ellipsoidal height, m
    double h_geo = 0;  ///< height above the geoid, m
    std::int32_t time = 0;
    FixedText<30> projection;

    bool operator==(const PointRecord&) const = default;
};

enum class PointStatus { kOk = 0, kIncomplete = 1, kNotAPoint = 3 };

PointStatus read_point(std::FILE* file, PointRecord& point);
PointStatus write_point(std::FILE* file, const PointRecord& point);

/// One labelled line for each field.
bool dump_point(std::FILE* file, const PointRecord& point);
/// The values alone, on one line.
bool dump_point_values(std::FILE* file, const PointRecord& point);

/// Fills a short name up to 8 characters with '_'.
std::string pad_point_name(std::string_view name);

/// The database of a working directory lies in its first level below the root: /proj/corvpts.dbs for /proj/day1/raw.
std::string point_db_path(std::string_view working_directory);

/// The names and positions of a database's first 1000 points.
class PointCache {
public:
    /// Empty when the file cannot be opened.
    explicit PointCache(std::string_view path);

    /// Compares the first 8 characters, padded, ignoring letter case; the first match counts.
    std::optional<Xyz> find(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        Xyz position;
    };
    std::vector<Entry> entries_;
};

/// Looks in the database of the working directory, which is read at the first call and never again.
std::optional<Xyz> lookup_point(std::string_view name);

}  // namespace obs
