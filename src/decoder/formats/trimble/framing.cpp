#include "decoder/formats/trimble/framing.h"

#include <algorithm>
#include <array>

#include "decoder/formats/trimble/epoch17.h"

namespace decoder::trimble {
namespace {

constexpr std::size_t kObsoleteLength = 82;

/// The types that are decoded, and the shortest record of each that holds its fields.
struct KnownType {
    RecordType type;
    std::size_t min_length;
};
constexpr std::array<KnownType, 11> kKnownTypes{{{RecordType::kEpoch17, 21},
                                                 {RecordType::kSatellite7, 82},
                                                 {RecordType::kEphemeris3, 206},
                                                 {RecordType::kInfo, kHeadSize},
                                                 {RecordType::kReceiver6, 164},
                                                 {RecordType::kPosition, 80},
                                                 {RecordType::kPositionFix, 81},
                                                 {RecordType::kReceiver12, 68},
                                                 {RecordType::kSite, kHeadSize},
                                                 {RecordType::kEvent, 6},
                                                 {RecordType::kEphemeris21, 176}}};

/// What stands at a 't'.
struct Candidate {
    std::size_t length = 0;  ///< with the head; 0 when this is no record
    bool known = false;
    bool confirmed = false;  ///< it ends at the next 't' or with the file

    bool is_convincing() const { return known && confirmed; }
};

bool ends_at_sync(io::Bytes data, std::size_t length) {
    return length >= kHeadSize && length <= data.size() && (length == data.size() || data[length] == kSync);
}

/// `data` reaches at least one byte beyond the longest record, or to the end of the file.
Candidate examine(io::Bytes data) {
    if (data.size() < kHeadSize || data[0] != kSync) return {};
    const auto type = static_cast<RecordType>(data[3]);
    const std::size_t short_length = type <= RecordType::kLastObsolete ? kObsoleteLength : data[1];
    const std::size_t long_length = data[1] + 256U * data[2];

    const auto known =
        std::find_if(kKnownTypes.begin(), kKnownTypes.end(), [type](const KnownType& k) { return k.type == type; });
    if (known == kKnownTypes.end()) {
        if (ends_at_sync(data, short_length)) return {short_length, false, true};
        // A sub-type would pass for a high byte, and so could hide many records. Searching the body hides none.
        return type <= RecordType::kLastObsolete && short_length <= data.size() ? Candidate{short_length} : Candidate{};
    }

    const std::size_t length = type == RecordType::kReceiver12 || type == RecordType::kEpoch17 ? long_length : data[1];
    if (length < known->min_length || length > data.size()) return {};
    if (type != RecordType::kEpoch17) return {length, true, ends_at_sync(data, length)};

    // An epoch says twice how long it is. Only what its satellites fill is consumed.
    const auto filled = epoch17_size(data.subspan(kHeadSize, length - kHeadSize));
    if (!filled) return {};
    return {kHeadSize + *filled, true, ends_at_sync(data, length)};
}

bool is_interrupted(io::Bytes data, std::size_t length) {
    for (std::size_t offset = 1; offset < length; ++offset) {
        if (data[offset] == kSync && examine(data.subspan(offset)).is_convincing()) return true;
    }
    return false;
}

/// An epoch whose satellites fill exactly its length is no accident, whatever follows it.
bool is_exact_epoch(io::Bytes data, const Candidate& candidate) {
    return static_cast<RecordType>(data[3]) == RecordType::kEpoch17 && candidate.length == data[1] + 256U * data[2];
}

}  // namespace

std::optional<Record> next_record(Input& input) {
    for (bool searching = false; input.more(); searching = true) {
        const io::Bytes data = input.peek(Input::kMaxView);
        const Candidate found = examine(data);
        const bool believed = found.length > 0 && (!searching || found.is_convincing() || is_exact_epoch(data, found));
        if (believed && (ends_at_sync(data, found.length) || !is_interrupted(data, found.length))) {
            const Record record{static_cast<RecordType>(data[3]), data[2],
                                data.subspan(kHeadSize, found.length - kHeadSize), searching};
            input.skip(static_cast<std::int64_t>(found.length));
            return record;
        }
        input.skip(std::find(data.begin() + 1, data.end(), kSync) - data.begin());
    }
    return std::nullopt;
}

}  // namespace decoder::trimble
