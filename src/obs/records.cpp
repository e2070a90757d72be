#include "obs/records.h"

#include <algorithm>
#include <bitset>

#include "obs/field_codec.h"

namespace obs {
namespace {

constexpr std::size_t kMaxEventSize = 78 + EventRecord::kMaxComment + 1;

/// The comment as it is stored, with its NUL; empty when the record ends without one.
std::string stored_comment(const EventRecord& event) {
    std::string text = event.comment.substr(0, std::min(event.comment.find('\0'), EventRecord::kMaxComment));
    if (event.event_type == EVENT_COMMENT || (event.is_point() && !text.empty())) return text + '\0';
    return {};
}

}  // namespace

SlotLayout::SlotLayout(const OBSERVATION_HEADER& header)
    : num_code(std::min<int>(header.num_code, kMaxObservables)),
      num_carrier(std::min<int>(header.num_carrier, kMaxObservables)),
      num_doppler(std::min<int>(header.num_doppler, kMaxObservables)) {}

ObsRecord::ObsRecord(const OBSERVATION_HEADER& header)
    : layout(header), capacity(std::clamp<int>(header.num_channels, kMinCapacity, kMaxCapacity)) {}

ObsSlot& ObsRecord::add(int satellite) {
    ObsSlot& slot = slots.emplace_back();
    slot.satellite = static_cast<std::uint8_t>(satellite >= 0 && satellite <= UINT8_MAX ? satellite : 0);
    return slot;
}

void ObsRecord::drop_unreadable_slots() {
    // A damaged satellite list can name a satellite twice. The file holds one slot of each, as `tracks` counts them.
    std::bitset<MAX_OBS_SAT> seen;
    auto kept = slots.begin();
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
        if (!layout.accepts(*slot) || seen[slot->satellite - 1U]) continue;
        seen[slot->satellite - 1U] = true;
        // Most epochs keep every slot, which then stays where it is.
        if (kept != slot) *kept = *slot;
        ++kept;
    }
    slots.erase(kept, slots.end());
    if (num_sats() > kMaxCapacity) slots.resize(kMaxCapacity);
}

bool ObsRecord::write(std::FILE* file) const {
    if (slots.empty() || num_sats() > MAX_OBS_SAT) return false;
    FieldWriter<kHeadSize + MAX_OBS_SAT * SlotLayout::kMaxSize> out;
    out.text("OR");
    out(static_cast<std::uint16_t>(kHeadSize + num_sats() * layout.size()), time, site,
        static_cast<std::uint8_t>(num_sats()));
    for (const ObsSlot& slot : slots) {
        out(slot.satellite, slot.channel);
        for (int i = 0; i < layout.num_code; ++i) out(slot.code[i]);
        for (int i = 0; i < layout.num_carrier; ++i) out(slot.carrier[i]);
        for (int i = 0; i < layout.num_doppler; ++i) out(slot.doppler[i]);
        for (int i = 0; i < layout.num_carrier; ++i) out(slot.snr[i]);
        for (int i = 0; i < layout.num_carrier; ++i) out(slot.flags[i]);
    }
    return out.write_to(file);
}

bool NavRecord::write(std::FILE* file) const {
    FieldWriter<kSize> out;
    out.text("NR");
    out(length, ref_time, xyz, recv_clock_error, hdop, vdop);
    return out.write_to(file);
}

int EventRecord::fixed_size() const {
    switch (event_type) {
        case EVENT_COMMENT: return kHeadSize;
        case EVENT_NEW_POINT_OLD: return 66;
        case EVENT_NEW_POINT: return 78;
        default: return kHeadSize + 2;
    }
}

int EventRecord::length() const {
    return fixed_size() + static_cast<int>(stored_comment(*this).size());
}

bool EventRecord::write(std::FILE* file) const {
    if (event_type > EVENT_NEW_POINT) return false;
    FieldWriter<kMaxEventSize> out;
    out.text("ER");
    out(static_cast<std::uint16_t>(length()), static_cast<std::uint16_t>(event_type), ref_time);
    if (is_point()) {
        out(init_type);
        out.text(point_number.raw().substr(0, event_type == EVENT_NEW_POINT_OLD ? 5 : std::string_view::npos));
        out(point_code, point_info, hen);
    } else if (event_type != EVENT_COMMENT) {
        out(event_num);
    }
    out.text(stored_comment(*this));
    return out.write_to(file);
}

}  // namespace obs
