/*
 * Cuts the body of a binary message out of the stream once its head has been found. The size comes
 * from a table by message number: a constant, or a fixed part plus counted items, for which the
 * count is peeked at before anything is consumed. Messages that are not converted have sizes too,
 * so that the search for the next head resumes behind them.
 */
#include "decoder/formats/novatel/messages.h"

namespace decoder::novatel {
namespace {

/// The size of a body of `fixed` bytes and as many items as the Count at `count_offset` says.
template <class Count>
std::size_t counted(SyncBlocks& blocks, std::size_t fixed, std::size_t count_offset, std::size_t item_size) {
    // Five items in a kRange message give 20 + 5 * 80 = 420 bytes; a count of zero leaves the
    // fixed part alone.
    return fixed + item_size * io::ByteReader(blocks.peek(fixed)).at(count_offset).le<Count>();
}

std::size_t body_size(SyncBlocks& blocks, const BlockHead& head) {
    switch (head.number) {
        case kPosition:
        case kMarkPosition: return 76;
        case kClock: return 56;
        case kRawEphemeris: return 96;
        case kRawAlmanac: return 40;
        case kAlmanac: return 108;
        case kRange: return counted<std::uint8_t>(blocks, 20, 12, 80);
        case kChannelRange: return counted<std::uint32_t>(blocks, 20, 12, 44);
        case kCompressedRange:
        case kCompressedEpoch: return counted<std::uint16_t>(blocks, 12, 0, 20);
        case kEpochInHundredths:
        case kEpochInThousandths: return counted<std::uint8_t>(blocks, 7, 6, 33);
        case kDualEpoch: return counted<std::uint8_t>(blocks, 15, 0, 95);
        case kSiteRecord: return kSiteRecordSize;
        case kSiteInformation: return kSiteInformationSize;

        // These hold nothing that the outputs have a place for.
        case 3:
        case 4:
        case 6:
        case 17: return 40;
        case 7: return 96;
        case 8:
        case 16: return 64;
        case 9: return counted<std::uint32_t>(blocks, 36, 32, 24);
        case 12: return counted<std::uint32_t>(blocks, 36, 32, 32);
        case 13: return 88;
        case 19: return counted<std::uint32_t>(blocks, 36, 32, 52);
        case 21: return counted<std::uint32_t>(blocks, 16, 12, 28);
        case 15000:
        case 15200: return 0;
        // Only here does the size depend on the byte count that the head itself carries.
        default: return head.body_size();
    }
}

}  // namespace

io::Bytes take_message(SyncBlocks& blocks, const BlockHead& head) {
    return blocks.take(body_size(blocks, head));
}

}  // namespace decoder::novatel
