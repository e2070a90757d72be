#pragma once

#include <cstdint>
#include <optional>

#include "decoder/toolkit/input.h"

/// The framing of NovAtel's binary logs and of the Zeiss files.
namespace decoder {

/// The bytes AA 44 11 and a checksum byte, which is not used, stand before these two.
struct BlockHead {
    static constexpr std::size_t kSize = 12;

    std::size_t body_size() const { return length > kSize ? length - kSize : 0; }

    std::uint32_t number = 0;
    std::uint32_t length = 0;  ///< of the whole block, head included
};

/// Nothing when there are fewer than 12 bytes. The sync is not looked at.
std::optional<BlockHead> parse_block_head(io::Bytes bytes);

/// Finds the blocks of a file among whatever else it holds, such as the receiver's prompts.
class SyncBlocks {
public:
    explicit SyncBlocks(Input& input) : input_(input) {}

    /// Moves to the next block; nothing at the end of the file. A body that was not taken is searched like any other
    /// bytes. Throws Failure(DEC_USER_ABORT).
    std::optional<BlockHead> next();

    /// The start of the body, for a block whose size depends on a count in it.
    io::Bytes peek(std::size_t size);

    /// Consumes a body of `size` bytes, or of fewer where the file ends. It is empty when another block begins inside
    /// it: then bytes were lost on the serial line or the size is damaged, and `next` finds that other block.
    io::Bytes take(std::size_t size);

private:
    Input& input_;
    bool at_block_ = false;
};

}  // namespace decoder
