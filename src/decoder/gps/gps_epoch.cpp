#include "decoder/gps/gps_epoch.h"

namespace decoder::DecoderTools {
namespace {

bool week_adjust = true;

}  // namespace

void set_week_adjust(bool on) {
    week_adjust = on;
}

bool get_week_adjust() {
    return week_adjust;
}

}  // namespace decoder::DecoderTools
