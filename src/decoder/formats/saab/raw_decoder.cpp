/*
 * Converts a recording that is spread over several numbered files as if it were one stream. The
 * files of the same recording are first gathered from the folder and sorted. Each conversion then
 * plays them in order through one scanner, whose packets go to a new session. When ephemerides are
 * to be read ahead, all files are played twice for that session: once for read_ahead() and once
 * for the conversion itself.
 */
#include "decoder/formats/saab/raw_decoder.h"

#include <algorithm>

#include "platform/directory.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace {

/// Bytes from one progress report and abort poll to the next.
constexpr std::size_t kPieceSize = 1000;

std::string progress_text(const std::string& path) {
    return platform::format("Saab Topograpfic Data with file  %s ", path.c_str());
}

}  // namespace

int SaabRawDecoder::decode_file() {
    const std::optional<SaabRawHeader> first = read_header_block(job_.path);
    if (!first || first->sequence_number != 0) return DEC_OK;

    collect_files(*first);
    // Epochs before the ephemerides, in a run that goes back and so ends a file, have none to be dated by in the
    // first pass.
    with_ephemerides_ahead([&](EphemerisPass pass) { convert(*first, pass); });
    run_.finish_progress();
    return DEC_OK;
}

void SaabRawDecoder::collect_files(const SaabRawHeader& first) {
    // Goes in before the folder is listed. The listing may meet the same file again, and its
    // number is then already taken.
    insert_file({first, job_.path, job_.file_size});
    for (const platform::DirectoryEntry& entry : platform::list_files(platform::folder_of(job_.path) + "*.*")) {
        const std::optional<SaabRawHeader> header = read_header_block(entry.path);
        if (header && header->is_of_recording(first)) insert_file({*header, entry.path, entry.size});
    }
}

void SaabRawDecoder::insert_file(SaabRawFile file) {
    const std::int32_t number = file.header.sequence_number;
    const auto place = std::partition_point(
        files_.begin(), files_.end(), [&](const SaabRawFile& other) { return other.header.sequence_number < number; });
    // Returns before the size is added, so that total_size_ counts only the files kept.
    if (place != files_.end() && place->header.sequence_number == number) return;
    total_size_ += file.size;
    run_.add_input(file.path);
    // Numbers 0, 1, 3 and a new 2: the place found is that of 3, and 2 goes in before it. The
    // search above relies on this order.
    files_.insert(place, std::move(file));
}

void SaabRawDecoder::convert(const SaabRawHeader& first, EphemerisPass ephemerides) {
    SaabRawSession session(run_, job_.path, first, ephemerides);
    if (ephemerides == EphemerisPass::kReadAhead) {
        read_files([&](const saab::Packet& packet) { session.read_ahead(packet); }, false);
    }
    run_.begin_progress(progress_text(job_.path));
    read_files([&](const saab::Packet& packet) { session.read_packet(packet); }, true);
    session.finish();
}

void SaabRawDecoder::read_files(const PacketTaker& take, bool shows_progress) {
    // A new scanner forgets the end of stream and the leftover bytes of the pass before.
    scanner_ = {};
    bytes_done_ = 0;
    for (const SaabRawFile& file : files_) read_file(file, take, shows_progress);
    scanner_.end_stream();
    // Packets may still wait behind what looked like the start of a longer one. Only the end of
    // the stream frees them.
    scan_packets(take);
}

void SaabRawDecoder::read_file(const SaabRawFile& file, const PacketTaker& take, bool shows_progress) {
    std::optional<io::FileReader> input = io::FileReader::open(file.path);
    if (!input) return;
    if (shows_progress) {
        run_.say(" openFile  -%s-  \n", file.path.c_str());
        run_.set_progress_text(progress_text(file.path));
    }
    // The header must not get between the two halves of a packet that runs on from the file
    // before.
    input->skip(kSaabHeaderSize);
    while (!input->at_end()) {
        scanner_.feed(input->read(kPieceSize));
        // Takes every packet before the next feed() invalidates its data.
        scan_packets(take);
        // In the second of three files of 1000 bytes, position 500 gives 1500 / 3000, or one half.
        const double done = static_cast<double>(bytes_done_ + input->position()) / static_cast<double>(total_size_);
        if (shows_progress) run_.report_progress(done);
        run_.poll_abort();
    }
    bytes_done_ += input->position();
}

void SaabRawDecoder::scan_packets(const PacketTaker& take) {
    while (const std::optional<saab::Packet> packet = scanner_.next()) take(*packet);
}

}  // namespace decoder
