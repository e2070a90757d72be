#pragma once

#include <optional>
#include <string_view>

#include "io/file_reader.h"

namespace converter {

enum RecordType : int {
    RECORD_END = -1,
    RECORD_OTHER = 1,
    RECORD_VVAR_I = 2,
    RECORD_VVAR_G = 3,
    RECORD_VVAR_L = 5,
    RECORD_OBS = 6,
    RECORD_OBS_Q = 7,
    RECORD_EPHEMERIS = 8,
    RECORD_ALMANAC = 9,
    RECORD_SITE = 10,
    RECORD_ANTENNA_HEIGHT = 11,
    RECORD_IONO_UTC = 12,
};

/// The offset of the first byte with that value.
std::optional<std::size_t> FindByte(io::Bytes bytes, std::uint8_t value);

/// Cuts a raw file into records, each from a start byte to an end byte, and tells their types. It checks neither
/// escapes nor checksums.
class CDataFile {
public:
    /// Leaves room for an epoch of every satellite in the widest text layout.
    static constexpr std::size_t kMaxRecord = 8192;

    virtual ~CDataFile() = default;

    bool Open(std::string_view path);
    void Close() { file_.reset(); }
    std::int64_t GetLength() const { return file_ ? file_->size() : 0; }
    /// The offset of the first byte that has not been handed out or passed over.
    std::int64_t GetPosition() const { return file_ ? file_->position() : 0; }

    /// Gives the next whole record as it is stored, both delimiters included; it lasts until the next call. All else
    /// is passed over: stray bytes, and a record that is cut short or too long. Throws io::ReadError.
    RecordType ReadRecord(std::string_view& record);

    /// RECORD_END for an empty text.
    virtual RecordType GetRecordType(std::string_view record) const = 0;

protected:
    CDataFile(char start, char end) : start_(start), end_(end) {}

    /// Whether the bytes between two delimiters can be a record at all.
    virtual bool is_intact(std::string_view /*record*/) const { return true; }

private:
    char start_;
    char end_;
    std::optional<io::FileReader> file_;
};

/// VBIN: binary frames from 0xFE to 0xFF.
class CVBinDataFile final : public CDataFile {
public:
    CVBinDataFile();
    RecordType GetRecordType(std::string_view record) const override;
};

/// VVAR: texts from STX to ETX.
class CVVarDataFile final : public CDataFile {
public:
    CVVarDataFile();
    RecordType GetRecordType(std::string_view record) const override;

private:
    bool is_intact(std::string_view record) const override;
};

}  // namespace converter
