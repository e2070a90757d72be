/*
 * Recognises the title and signature at the start of a file and works out where the content
 * begins.
 */
#include "decoder/formats/novatel/prologue.h"

#include "io/text.h"

namespace decoder::novatel {

std::optional<Prologue> peek_prologue(io::FileReader& file) {
    constexpr char kEndMark = '\x1A';
    constexpr std::size_t kLongestTitle = 62;  // with its mark
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kTitleToContent = 67;

    const std::string_view start = io::as_text(file.peek(kLongestTitle + 1 + kSignatureSize));
    const std::size_t mark = start.find(kEndMark);
    // Also covers a missing mark, since npos is larger than any limit.
    if (mark >= kLongestTitle) return std::nullopt;
    const std::size_t after = mark + 1;
    // A doubled mark shifts the signature by one byte but not the content: with the first mark at
    // 20, the content starts at 21 + 67 = 88 either way.
    const std::string_view signature =
        io::columns(start, io::column(start, after) == kEndMark ? after + 1 : after, kSignatureSize);
    if (signature.size() < kSignatureSize) return std::nullopt;
    return Prologue{std::string(signature), static_cast<std::int64_t>(after + kTitleToContent)};
}

}  // namespace decoder::novatel
