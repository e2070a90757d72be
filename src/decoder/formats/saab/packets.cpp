/*
 * Cuts a serial stream into packets and joins the pages of observation records. PacketScanner
 * gathers bytes in feed(), and next() gives one checked packet at a time until it needs more.
 * PageCollector takes the data of raw packets and gives a record with its last page. Both hand out
 * views of their own buffers, which the next feed() or add() changes.
 */
#include "decoder/formats/saab/packets.h"

#include <numeric>

#include "io/byte_reader.h"

namespace decoder::saab {
namespace {

constexpr std::uint8_t kStx = 2;
constexpr std::uint8_t kEtx = 3;
constexpr std::size_t kHeadSize = 4;
constexpr std::size_t kMaxDataSize = 249;

constexpr std::uint8_t kObservationRecord = 0;
constexpr std::uint8_t kConcise = 0x01;
constexpr std::uint8_t kWithLockCounters = 0x02;

bool is_used(PacketType type) {
    return type == PacketType::kRawData || type == PacketType::kNavigation || type == PacketType::kPositionWithTime ||
           type == PacketType::kPosition || type == PacketType::kGpsUtc;
}

/// Over all of a packet that stands before the checksum, apart from the STX.
std::uint8_t checksum_of(io::Bytes packet, std::size_t data_size) {
    const io::Bytes summed = packet.first(kHeadSize + data_size).subspan(1);
    // The sum is kept modulo 256: 300 becomes 44.
    return static_cast<std::uint8_t>(std::accumulate(summed.begin(), summed.end(), 0U));
}

}  // namespace

void PacketScanner::feed(io::Bytes bytes) {
    // Bytes from position_ on stay, so a packet begun in one piece is completed by the next.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = 0;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<Packet> PacketScanner::next() {
    for (; position_ < buffer_.size(); ++position_) {
        if (buffer_[position_] != kStx) continue;
        const io::Bytes rest = io::Bytes(buffer_).subspan(position_);
        io::ByteReader in(rest);
        const auto type = static_cast<PacketType>(in.at(2).byte());
        const io::Bytes data = in.bytes(in.byte());
        const std::uint8_t checksum = in.byte();
        const std::uint8_t last = in.byte();
        // Leaves position_ at this STX, which the next call tries again with more bytes behind it.
        if (!in.ok() && !ended_) break;
        // A failed candidate costs one byte only, as a true packet may begin inside it.
        if (last == kEtx && is_used(type) && data.size() <= kMaxDataSize &&
            checksum == checksum_of(rest, data.size())) {
            // Ten data bytes make a packet of 16.
            position_ += in.position();
            return Packet{type, data};
        }
    }
    return std::nullopt;
}

std::optional<PagedRecord> PageCollector::add(io::Bytes packet_data) {
    io::ByteReader in(packet_data);
    const std::uint8_t kind = in.byte();
    const std::uint8_t pages = in.byte();
    const int reply_number = in.byte();
    const std::uint8_t flags = in.byte();
    const io::Bytes part = in.bytes(in.remaining());
    if (!in.ok() || kind != kObservationRecord) return std::nullopt;

    // 0x23 is page 2 with 3 as the last.
    const int page = pages >> 4;
    const int last_page = pages & 0x0F;
    const bool continues = page == next_page_ && reply_number == reply_number_;
    // Cleared first, so that a page out of turn also ends the record under way.
    next_page_.reset();
    if (!continues) {
        // Numbering may start at 0 or 1.
        if (page > 1) return std::nullopt;
        record_.clear();
        reply_number_ = reply_number;
    }
    record_.insert(record_.end(), part.begin(), part.end());
    if (page == last_page) return PagedRecord{record_, (flags & kConcise) != 0, (flags & kWithLockCounters) != 0};
    next_page_ = page + 1;
    return std::nullopt;
}

}  // namespace decoder::saab
