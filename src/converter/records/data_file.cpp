/*
 * Cuts a raw file into delimited records and tells their types by a letter at a fixed offset.
 * ReadRecord() skips to a start byte, seeks the end byte in a peeked window, then asks the derived
 * class through is_intact() and GetRecordType() whether the bytes can be a record and which type
 * they are. The formats differ in their delimiters, in the offset of the letter and in some
 * letters; common_type() serves the rest.
 */
#include "converter/records/data_file.h"

#include "converter/records/vbin_frame.h"
#include "converter/records/vvar_text.h"
#include "io/text.h"

namespace converter {
namespace {

/// The letters that both formats use alike.
RecordType common_type(char letter) {
    switch (letter) {
        case 'A': return RECORD_ALMANAC;
        case 'E': return RECORD_EPHEMERIS;
        case 'M': return RECORD_SITE;
        case 'Q': return RECORD_OBS_Q;
        case 'R': return RECORD_OBS;
        case 'U': return RECORD_IONO_UTC;
        // An unknown letter must not give RECORD_END, because a loop over ReadRecord() stops at
        // that value; RECORD_OTHER lets it read on.
        default: return RECORD_OTHER;
    }
}

bool is_empty(std::string_view record) {
    return record.empty() || record.front() == '\0';
}

}  // namespace

std::optional<std::size_t> FindByte(io::Bytes bytes, std::uint8_t value) {
    const std::size_t offset = io::as_text(bytes).find(static_cast<char>(value));
    return offset != std::string_view::npos ? std::optional(offset) : std::nullopt;
}

bool CDataFile::Open(std::string_view path) {
    file_ = io::FileReader::open(path);
    return file_.has_value();
}

RecordType CDataFile::ReadRecord(std::string_view& record) {
    while (file_ && file_->skip_to({&start_, 1})) {
        const io::Bytes window = file_->peek(kMaxRecord);
        // A second start byte ends the search, so that no byte is looked at again and again.
        const std::size_t body = FindByte(window.subspan(1), start_).value_or(window.size() - 1);
        // The offset counts from the byte after the start. For FE 41 FF, body is 2 and end is 1,
        // so the read takes 1 + 2 = 3 bytes. Without an end byte it takes body + 1 bytes, which
        // leaves a second start byte unread to open the next record.
        const std::optional<std::size_t> end = FindByte(window.subspan(1, body), end_);
        record = io::as_text(file_->read(end ? *end + 2 : body + 1));
        if (end && is_intact(record)) return GetRecordType(record);
    }
    record = {};
    return RECORD_END;
}

CVBinDataFile::CVBinDataFile() : CDataFile(static_cast<char>(kFrameStart), static_cast<char>(kFrameEnd)) {}

RecordType CVBinDataFile::GetRecordType(std::string_view record) const {
    if (is_empty(record)) return RECORD_END;
    switch (const char letter = io::column(record, kFrameLetterOffset)) {
        case 'H': return RECORD_ANTENNA_HEIGHT;
        case 'm': return RECORD_SITE;
        default: return common_type(letter);
    }
}

CVVarDataFile::CVVarDataFile() : CDataFile(kStx, kEtx) {}

RecordType CVVarDataFile::GetRecordType(std::string_view record) const {
    if (is_empty(record)) return RECORD_END;
    switch (const char letter = io::column(record, kTextLetterOffset)) {
        case 'G': return RECORD_VVAR_G;
        case 'I': return RECORD_VVAR_I;
        case 'L': return RECORD_VVAR_L;
        case 'T': return RECORD_SITE;
        case 'V': return RECORD_ANTENNA_HEIGHT;
        default: return common_type(letter);
    }
}

/// A text record has no checksum, and a NUL may stand where a digit stood.
bool CVVarDataFile::is_intact(std::string_view record) const {
    return record.find('\0') == std::string_view::npos;
}

}  // namespace converter
