#include "decoder/toolkit/sync_blocks.h"

#include <algorithm>

#include "io/byte_reader.h"

namespace decoder {
namespace {

constexpr std::string_view kSync = "\xAA\x44\x11";
constexpr std::size_t kLargestBody = io::FileReader::kMaxView - 2 * BlockHead::kSize;

/// Where the first head after the one at the start of `bytes` begins. Measurements can hold the three sync bytes by
/// chance, but not with a small number and a small length behind them.
std::size_t find_inner_head(io::Bytes bytes) {
    const std::string_view text = io::as_text(bytes);
    std::size_t at = 0;
    while ((at = text.find(kSync, at + 1)) != std::string_view::npos) {
        const auto head = parse_block_head(bytes.subspan(at));
        if (head && head->number > 0 && head->number <= UINT16_MAX && head->length <= UINT16_MAX) break;
    }
    return at;
}

}  // namespace

std::optional<BlockHead> parse_block_head(io::Bytes bytes) {
    io::ByteReader in(bytes);
    in.skip(kSync.size() + 1);
    BlockHead head;
    head.number = in.le<std::uint32_t>();
    head.length = in.le<std::uint32_t>();
    return in.ok() ? std::optional{head} : std::nullopt;
}

std::optional<BlockHead> SyncBlocks::next() {
    if (at_block_) input_.read(kSync.size());
    at_block_ = input_.more() && input_.skip_to(kSync);
    return parse_block_head(input_.peek(BlockHead::kSize));
}

io::Bytes SyncBlocks::peek(std::size_t size) {
    return input_.peek(BlockHead::kSize + size).subspan(BlockHead::kSize);
}

io::Bytes SyncBlocks::take(std::size_t size) {
    if (size > kLargestBody) return {};
    at_block_ = false;
    const std::size_t end = BlockHead::kSize + size;
    const io::Bytes view = input_.peek(end + BlockHead::kSize);
    const bool fits = view.size() == end || (view.size() > end && io::as_text(view.subspan(end)).starts_with(kSync));
    if (const std::size_t inner = fits ? end : find_inner_head(view); inner < end) {
        input_.read(inner);
        return {};
    }
    return input_.read(std::min(end, view.size())).subspan(BlockHead::kSize);
}

}  // namespace decoder
