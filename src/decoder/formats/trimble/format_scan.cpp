#include "decoder/formats/trimble/format_scan.h"

#include <algorithm>

#include "decoder/formats/trimble/channel_state.h"
#include "decoder/formats/trimble/epoch17.h"
#include "decoder/formats/trimble/framing.h"
#include "decoder/formats/trimble/receiver_records.h"

namespace decoder::trimble {
namespace {

constexpr int kMaxObsoleteRecords = 20;

bool holds_l2(const Record& record) {
    if (record.type == RecordType::kSatellite7) {
        const auto satellite = parse_satellite7(record.body);
        return satellite && satellite->l2;
    }
    const auto epoch = parse_epoch17(record.body);
    return epoch && std::any_of(epoch->satellites.begin(), epoch->satellites.end(),
                                [](const Satellite17& satellite) { return satellite.has_l2(); });
}

}  // namespace

Format scan_format(Input& input) {
    Format format;
    std::optional<Receiver> receiver;
    int obsolete_records = 0;
    while (const auto record = next_record(input)) {
        switch (record->type) {
            case RecordType::kReceiver6:
            case RecordType::kReceiver12: receiver = parse_receiver(*record); break;
            case RecordType::kSatellite7:
            case RecordType::kEpoch17:
                (record->type == RecordType::kEpoch17 ? format.has_type17 : format.has_type7) = true;
                format.dual_frequency = format.dual_frequency || holds_l2(*record);
                break;
            default:
                if (record->type <= RecordType::kLastObsolete && ++obsolete_records > kMaxObsoleteRecords) {
                    throw Failure(DEC_ERR_INIT_HEADER);
                }
        }
        if (format.has_type17 && format.dual_frequency) break;
        if (receiver && (format.has_type7 || format.has_type17)) break;
    }
    // Without a receiver record, as in a file whose start is lost, the observations speak for themselves.
    if (receiver) format.dual_frequency = receiver->dual_frequency;
    input.seek(0);
    return format;
}

}  // namespace decoder::trimble
