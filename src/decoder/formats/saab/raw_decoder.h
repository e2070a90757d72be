#pragma once

#include <cstdint>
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
    void collect_files(const SaabRawHeader& first);
    /// Keeps the files in the order of their numbers. Of two with one number, the earlier stays.
    void insert_file(SaabRawFile file);
    void read_file(const SaabRawFile& file, SaabRawSession& session);
    void scan_packets(SaabRawSession& session);

    const DecodeJob& job_;
    DecodeRun& run_;
    std::vector<SaabRawFile> files_;
    std::int64_t total_size_ = 0;
    std::int64_t bytes_done_ = 0;
    saab::PacketScanner scanner_;  ///< one for all files: a packet may begin in one and end in the next
};

}  // namespace decoder
