#pragma once

#include <cstdint>
#include <optional>

#include "decoder/toolkit/input.h"
#include "io/bytes.h"

/// A raw file is a chain of records without checksums. Each has a head of four bytes: 't', its length, a sub-type (or
/// the high byte of the length) and its type.
namespace decoder::trimble {

enum class RecordType : std::uint8_t {
    kLastObsolete = 2,  ///< types 0 to 2 belong to an older format
    kEphemeris3 = 3,
    kInfo = 5,
    kReceiver6 = 6,
    kSatellite7 = 7,
    kPosition = 10,
    kPositionFix = 11,
    kReceiver12 = 12,
    kIonosphere = 15,
    kSite = 16,
    kEpoch17 = 17,
    kEvent = 19,
    kMeteo = 20,
    kEphemeris21 = 21,
};

inline constexpr std::uint8_t kSync = 't';
inline constexpr std::size_t kHeadSize = 4;

struct Record {
    RecordType type{};
    std::uint8_t subtype = 0;  ///< in type 7: not 0 when another satellite of the epoch follows
    io::Bytes body;            ///< lasts until the input is read again
    bool after_gap = false;    ///< bytes were passed over before it
};

/// The next whole record; nothing at the end of the file. Throws Failure(DEC_USER_ABORT).
///
/// A record is passed over when another begins inside it, which shows that it was cut or that its length is wrong.
/// After damage, a 't' is believed only when its length leads to the next 't'.
std::optional<Record> next_record(Input& input);

}  // namespace decoder::trimble
