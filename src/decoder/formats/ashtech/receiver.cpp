/*
 * Reads a B file header from fixed offsets into a Receiver, whose model, derived from the name,
 * later steers its type text, channel count and quality rule.
 */
#include "decoder/formats/ashtech/receiver.h"

#include "io/byte_reader.h"
#include "platform/ascii.h"

namespace decoder::ashtech {
namespace {

Model model_of(std::string_view name) {
    if (name.starts_with("Z-XII")) return Model::kZXii;
    if (name == "G-XXIV" || name == "G2-XII" || name.starts_with("GG24")) return Model::kGpsGlonass;
    return name == "UZ-12" ? Model::kUz12 : Model::kOther;
}

}  // namespace

std::string Receiver::type_text() const {
    // Upper case serves the comparison only: "z-xii3" becomes "Ashtech Z-12", but "uz-12" stays
    // "Ashtech uz-12".
    const std::string upper = platform::to_upper(name);
    if (upper == "Z-XII 3" || upper == "Z-XII3" || upper == "Z-XII P3") return "Ashtech Z-12";
    return model == Model::kGpsGlonass ? "Ashtech GG24" : "Ashtech " + name;
}

std::optional<Receiver> parse_file_header(io::Bytes header) {
    io::ByteReader in(header);
    Receiver receiver;
    receiver.name = in.at(11).text(20);
    receiver.firmware = in.text(4);
    receiver.model = model_of(receiver.name);
    receiver.mode = static_cast<ObservationMode>(in.at(41).le<std::int16_t>());
    // The count is a signed byte, so 0xFF reads as -1 and is refused below together with 0.
    receiver.blocks_per_satellite = static_cast<int>(io::sign_extend(in.at(47).byte(), 8));

    const bool known_mode = receiver.mode >= ObservationMode::kL1 && receiver.mode <= ObservationMode::kCaP2;
    if (header.size() < kFileHeaderSize || !known_mode || receiver.blocks_per_satellite < 1) return std::nullopt;
    return receiver;
}

}  // namespace decoder::ashtech
