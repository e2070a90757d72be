#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "io/bytes.h"

/// The framing of the receiver's serial stream: STX, status, type, length, data, checksum, ETX.
namespace decoder::saab {

enum class PacketType : std::uint8_t {
    kPositionWithTime = 0x0C,
    kGpsUtc = 0x15,
    kNavigation = 0x55,
    kRawData = 0x57,
    kPosition = 0x99,
};

struct Packet {
    PacketType type;
    io::Bytes data;
};

/// Finds the intact packets of the types above in a stream that comes in pieces.
class PacketScanner {
public:
    /// Ends the life of the packets given so far.
    void feed(io::Bytes bytes);

    /// No more bytes will come, so what looks like the start of a long packet no longer holds up those behind it.
    void end_stream() { ended_ = true; }

    /// Nothing when more bytes are needed.
    std::optional<Packet> next();

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    bool ended_ = false;
};

/// An observation record, put together from its pages.
struct PagedRecord {
    io::Bytes bytes;
    bool is_concise = false;
    bool has_lock_counters = false;
};

/// Joins the pages of raw-data packets. A record that lacks a page is dropped.
class PageCollector {
public:
    /// Gives the record with its last page. Its bytes last until the next call.
    std::optional<PagedRecord> add(io::Bytes packet_data);

private:
    std::vector<std::uint8_t> record_;
    std::optional<int> next_page_;  ///< of the record under way
    int reply_number_ = 0;
};

}  // namespace decoder::saab
