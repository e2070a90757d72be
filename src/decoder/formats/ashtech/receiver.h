#pragma once

#include <optional>
#include <string>

#include "io/bytes.h"

namespace decoder::ashtech {

inline constexpr std::size_t kFileHeaderSize = 90;

enum class Model { kOther, kZXii, kGpsGlonass, kUz12 };

/// What the receiver was set to record.
enum class ObservationMode {
    kL1 = 1,
    kL1AndCodelessL2 = 2,
    kCaP1P2 = 3,
    kCodeOnly = 4,
    kCaP1 = 5,
    kCaP2 = 6,
};

/// The header of a B file.
struct Receiver {
    std::string name;
    std::string firmware;
    Model model = Model::kOther;
    ObservationMode mode = ObservationMode::kL1;
    int blocks_per_satellite = 0;  ///< at least 1

    int channels() const { return model == Model::kGpsGlonass ? 24 : 12; }

    /// The first GPS+GLONASS firmware does not fill in the warning bits and the quality value as the others do.
    bool reports_quality() const { return model != Model::kGpsGlonass || firmware > "GD00"; }

    /// The text for the header of a ".obs" file.
    std::string type_text() const;
};

/// Nothing when the header is short, or names an unknown mode or no observation blocks.
std::optional<Receiver> parse_file_header(io::Bytes header);

}  // namespace decoder::ashtech
