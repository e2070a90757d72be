/*
 * Reads the host's record field by field, taking only those that lie wholly within its stated
 * size, so that a shorter record is never read past its end.
 */
#include "protocol/host_options.h"

#include <cstring>

namespace {

constexpr std::size_t kAntennaLength = sizeof(AddData::antenna_type) - 1;

bool covers(const AddData* data, std::size_t offset, std::size_t width) {
    // A size of 133 covers `site_mode` (132 + 1) but not `kinematic_threshold` (133 + 4). The sum
    // is compared as a signed number, so a negative size covers nothing.
    return data != nullptr && data->size >= static_cast<std::int32_t>(offset + width);
}

bool covers_antenna(const AddData* data) {
    return covers(data, offsetof(AddData, antenna_type), sizeof(AddData::antenna_type));
}

}  // namespace

HostOptions::HostOptions(const AddData* data) {
    if (covers_antenna(data)) antenna_type.assign(data->antenna_type, ::strnlen(data->antenna_type, kAntennaLength));
    if (covers(data, offsetof(AddData, site_mode), sizeof(AddData::site_mode))) site_mode = data->site_mode;
    if (covers(data, offsetof(AddData, kinematic_threshold), sizeof(AddData::kinematic_threshold))) {
        kinematic_threshold = data->kinematic_threshold;
    }
    if (covers(data, offsetof(AddData, progress), sizeof(ProgressCallback))) progress = data->progress;
    if (covers(data, offsetof(AddData, height_type), sizeof(AddData::height_type))) height_type = data->height_type;
    if (covers(data, offsetof(AddData, host), sizeof(void*))) host = data->host;
}

void terminate_antenna_type(AddData* data) {
    // The count reaches 20 only when no byte of the field is zero; then the last character gives
    // way to the terminator.
    if (covers_antenna(data) && ::strnlen(data->antenna_type, kAntennaLength + 1) > kAntennaLength) {
        data->antenna_type[kAntennaLength] = '\0';
    }
}
