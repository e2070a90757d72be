/*
 * Opens, creates and reads observation files whose records start with a two-letter tag and a
 * length. open() takes in the header and derives the index maps from it; read_record then reads
 * one record per call, and find_next_record looks for the next intact one after damage. Epochs are
 * tested against the header and against last_time, which each accepted epoch moves on, so records
 * have to be read in file order.
 */
#include "obs/raw_file.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "obs/field_codec.h"
#include "obs/path_prefix.h"
#include "obs/point_database.h"

namespace obs {
namespace {

/// The tag and the length.
constexpr int kPrefixSize = 4;
constexpr int kMaxStoredComment = 255;

/// Room for the largest stretch of a record that is read at once.
class Block {
public:
    // The cast turns a negative count into a huge one, which the size test refuses; a count of 0
    // succeeds. Each read overwrites the buffer, so parse before the next one, and call bytes()
    // only after a read that returned true.
    bool read(std::FILE* file, int count) {
        size_ = static_cast<std::size_t>(count);
        return size_ <= data_.size() && std::fread(data_.data(), 1, size_, file) == size_;
    }
    io::Bytes bytes() const { return io::Bytes(data_).first(size_); }

private:
    std::array<std::uint8_t, MAX_OBS_SAT * SlotLayout::kMaxSize> data_;
    std::size_t size_ = 0;
};

// Maps a type code to its place in the list: types 0 and 2 give map[0] = 0 and map[2] = 1.
// Negative codes are left out, and the last place of a repeated code wins. `count` must not exceed
// kMaxObservables, which header.read() ensures.
ObsRawFile::IndexMap index_map(const TypeList& types, int count) {
    ObsRawFile::IndexMap map;
    map.fill(ObsRawFile::kAbsent);
    for (int i = 0; i < count; ++i) {
        if (types[i] >= 0 && types[i] < std::ssize(map)) map[types[i]] = static_cast<std::uint8_t>(i);
    }
    return map;
}

// The groups lie one after another, with every carrier before the first snr, so these loops cannot
// be merged. snr and flags come once per carrier.
ObsSlot parse_slot(FieldReader& in, const SlotLayout& layout) {
    ObsSlot slot;
    in(slot.satellite, slot.channel);
    for (int i = 0; i < layout.num_code; ++i) in(slot.code[i]);
    for (int i = 0; i < layout.num_carrier; ++i) in(slot.carrier[i]);
    for (int i = 0; i < layout.num_doppler; ++i) in(slot.doppler[i]);
    for (int i = 0; i < layout.num_carrier; ++i) in(slot.snr[i]);
    for (int i = 0; i < layout.num_carrier; ++i) in(slot.flags[i]);
    return slot;
}

bool read_position(std::FILE* file, std::uint16_t length, NavRecord& position) {
    Block block;
    if (!block.read(file, NavRecord::kSize - kPrefixSize)) return false;
    position.length = length;
    FieldReader(block.bytes())(position.ref_time, position.xyz, position.recv_clock_error, position.hdop,
                               position.vdop);
    return true;
}

/// Fills the number with '_' from the end of its text, which counts for at most `kept` characters, up to `width`.
void pad(FixedText<17>& number, std::size_t kept, std::size_t width) {
    for (std::size_t i = std::min(number.view().size(), kept); i < width; ++i) number.bytes[i] = '_';
}

void parse_point(FieldReader in, ObsRawFile::Dialect dialect, EventRecord& event) {
    in(event.init_type);
    if (event.event_type == EVENT_NEW_POINT_OLD) {
        // The old form holds a number of four characters: "0012" becomes "0012_____", and the
        // event goes on as EVENT_NEW_POINT, so callers handle one kind.
        FixedText<5> short_number;
        in(short_number);
        event.point_number = short_number.view().substr(0, 4);
        pad(event.point_number, 4, kPointNameLength + 1);
        event.event_type = EVENT_NEW_POINT;
    } else if (dialect == ObsRawFile::Dialect::kEditor) {
        in(event.point_number);
        pad(event.point_number, 16, 16);
        event.point_number.bytes.back() = '\0';
    } else {
        in(event.point_number);
        pad(event.point_number, kPointNameLength, kPointNameLength + 1);
    }
    in(event.point_code, event.point_info, event.hen);
}

}  // namespace

platform::File ObsRawFile::open(const char* bin_name, bool skip_validation) {
    assert(bin_name != nullptr);
    header = {};
    // 0 stands for no epoch read yet and switches off the spacing test in accepts_time.
    last_time = 0;
    platform::File file = platform::open_file(obs_path_prefix.resolve(bin_name), platform::OpenMode::kRead);
    if (!file || !header.read(file.get()) || !(skip_validation || header.validate())) return nullptr;

    header.record_length = kHeaderSize;
    header.point_number.bytes.back() = '\0';
    code_index = index_map(header.code_types, header.num_code);
    carrier_index = index_map(header.carrier_types, header.num_carrier);
    doppler_index = index_map(header.doppler_types, header.num_doppler);
    return file;
}

platform::File ObsRawFile::create(const char* bin_name) const {
    assert(bin_name != nullptr);
    platform::File file = platform::open_file(obs_path_prefix.resolve(bin_name), platform::OpenMode::kWrite);
    if (!file || !header.write(file.get())) return nullptr;
    return file;
}

void ObsRawFile::close_read(platform::File file_ptr) {
    assert(file_ptr != nullptr);
    file_ptr.reset();
}

bool ObsRawFile::close_write(platform::File file_ptr) {
    assert(file_ptr != nullptr);
    return platform::close_file(std::move(file_ptr));
}

// The stored length includes the 4 bytes of the prefix. kNone means the end of the file as well as
// a damaged record; the stream may then stand inside the record, and the output may be partly
// overwritten. `record` must carry the layout of this header.
RecordKind ObsRawFile::read_record(std::FILE* file_ptr, ObsRecord& record, NavRecord& position, EventRecord& event) {
    assert(file_ptr != nullptr);
    Block prefix;
    if (!prefix.read(file_ptr, kPrefixSize)) return RecordKind::kNone;
    io::ByteReader in(prefix.bytes());
    const std::string_view tag = in.text(2);
    const auto length = in.le<std::uint16_t>();

    if (tag == "OR" && read_epoch(file_ptr, length, record)) return RecordKind::kEpoch;
    if (tag == "NR" && read_position(file_ptr, length, position)) return RecordKind::kNavigation;
    if (tag == "ER" && read_event(file_ptr, length, event)) return RecordKind::kEvent;
    return RecordKind::kNone;
}

bool ObsRawFile::read_epoch(std::FILE* file, int length, ObsRecord& record) {
    Block block;
    if (!block.read(file, ObsRecord::kHeadSize - kPrefixSize)) return false;
    std::uint8_t stored = 0;
    FieldReader(block.bytes())(record.time, record.site, stored);

    // With 14 slots stored and room for 12, the editor dialect keeps 12 and sets surplus_ to 2,
    // while the others refuse the epoch. The body is still read whole, so the stream ends behind
    // the record.
    const int kept = std::min<int>(stored, record.capacity);
    if (stored < 1 || stored > MAX_OBS_SAT || (kept < stored && dialect_ != Dialect::kEditor)) return false;
    const int body_size = length - ObsRecord::kHeadSize;
    if (body_size != stored * record.layout.size() || !block.read(file, body_size)) return false;
    if (!accepts_time(record.time)) return false;

    FieldReader in(block.bytes());
    record.slots.resize(kept);
    for (ObsSlot& slot : record.slots) {
        slot = parse_slot(in, record.layout);
        if (!record.layout.accepts(slot)) return false;
    }
    surplus_ = stored - kept;
    // Set only after every slot has passed, so a refused epoch does not move the time window.
    last_time = record.time;
    return true;
}

// With an interval of 30 and a last time of 600, the next epoch must come at 630 less the
// tolerance or later. NaN fails neither comparison, hence isfinite.
bool ObsRawFile::accepts_time(double time) const {
    const bool too_soon = last_time != 0 && time < last_time + header.interval - kTimeTolerance;
    const bool outside = time < header.start - kTimeTolerance || time > header.end + kTimeTolerance;
    return std::isfinite(time) && !too_soon && !outside;
}

bool ObsRawFile::read_event(std::FILE* file, int length, EventRecord& event) const {
    Block block;
    if (!block.read(file, EventRecord::kHeadSize - kPrefixSize)) return false;
    event = {};
    std::uint16_t type = 0;
    FieldReader(block.bytes())(type, event.ref_time);
    event.event_type = static_cast<EventType>(type);
    if (type > EVENT_NEW_POINT && dialect_ == Dialect::kEditor) return false;

    // fixed_size() is used before parse_point, which can change event_type.
    const int comment_size = length - event.fixed_size();
    if (!block.read(file, event.fixed_size() - EventRecord::kHeadSize)) return false;
    if (event.is_point()) {
        parse_point(FieldReader(block.bytes()), dialect_, event);
    } else if (type != EVENT_COMMENT) {
        FieldReader(block.bytes())(event.event_num);
        return true;
    }

    // A comment event needs at least one character; a point may come without a comment.
    const int least = type == EVENT_COMMENT ? 1 : 0;
    if (comment_size < least || comment_size > kMaxStoredComment || !block.read(file, comment_size)) return false;
    event.comment = io::ByteReader(block.bytes()).text(block.bytes().size());
    return true;
}

/// Stricter than `read_record`, which trusts some lengths: two letters alone turn up in any measurement.
bool ObsRawFile::is_intact_record(std::FILE* file) const {
    const std::int64_t begin = platform::tell(file);
    Block prefix;
    if (!prefix.read(file, kPrefixSize) || !platform::seek(file, begin)) return false;
    const auto length = io::ByteReader(prefix.bytes()).at(2).le<std::uint16_t>();

    // Reading moves last_time, so it is done on a copy. Otherwise the real read of the same epoch
    // could be refused as too soon.
    ObsRawFile trial = *this;
    ObsRecord record(header);
    NavRecord position;
    EventRecord event;
    const RecordKind kind = trial.read_record(file, record, position, event);
    // Reading must end exactly `length` bytes on, which read_record does not test for positions
    // and numbered events.
    return kind != RecordKind::kNone && platform::tell(file) == begin + length && event.event_type <= EVENT_NEW_POINT;
}

// The search starts one byte after `damaged`, so the same record is not found again. `next` is the
// offset behind the byte just read: a tag at 1050 is recognised when `next` is 1052 and is tried
// at 1050. On success the stream stands at the tag, ready for read_record.
bool ObsRawFile::find_next_record(std::FILE* file_ptr, std::int64_t damaged) {
    assert(file_ptr != nullptr);
    std::int64_t next = damaged + 1;
    if (!platform::seek(file_ptr, next)) return false;
    for (int previous = 0, c = 0; (c = std::getc(file_ptr)) != EOF; previous = c) {
        ++next;
        if (c != 'R' || (previous != 'O' && previous != 'N' && previous != 'E')) continue;
        const std::int64_t candidate = next - 2;
        if (platform::seek(file_ptr, candidate) && is_intact_record(file_ptr)) {
            return platform::seek(file_ptr, candidate);
        }
        // The trial moved the stream, so the scan resumes right behind the 'R'.
        if (!platform::seek(file_ptr, next)) return false;
    }
    return false;
}

}  // namespace obs
