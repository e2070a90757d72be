#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decoder/formats/saab/raw_session.h"

namespace decoder {

/// One file of a raw recording.
struct SaabRawFile {
    SaabRawHeader header;
    std::string path;
    std::int64_t size = 0;
};

/// A "SaabRaw" recording: the receiver's serial stream, cut into numbered files of one folder.
class SaabRawDecoder {
public:
    /// The job names the recording's first file.
    SaabRawDecoder(const DecodeJob& job, DecodeRun& run) : job_(job), run_(run) {}

    /// Does nothing for a file that is not the first of a recording. Throws Failure.
    int decode_file();

private:
    using PacketTaker = std::function<void(const saab::Packet&)>;

    void collect_files(const SaabRawHeader& first);
    /// Keeps the files in the order of their numbers. Of two with one number, the earlier stays.
    void insert_file(SaabRawFile file);
    void convert(const SaabRawHeader& first, EphemerisPass ephemerides);
    /// Gives every packet of the recording to `take`, in order; with `shows_progress`, tells how far it is.
    void read_files(const PacketTaker& take, bool shows_progress);
    /// Feeds one file's bytes after its header to the scanner, and its packets to `take`.
    void read_file(const SaabRawFile& file, const PacketTaker& take, bool shows_progress);
    /// Gives `take` each whole packet that the scanner holds.
    void scan_packets(const PacketTaker& take);

    const DecodeJob& job_;
    DecodeRun& run_;
    std::vector<SaabRawFile> files_;
    std::int64_t total_size_ = 0;
    std::int64_t bytes_done_ = 0;  ///< of the files before the one being read, in this pass
    saab::PacketScanner scanner_;  ///< one for all files of a pass: a packet may begin in one and end in the next
};

}  // namespace decoder
