#include "decoder/gps/gps_epoch.h"

#include <cmath>

namespace decoder {

int week_of_toe(const GpsEpoch& sent, double toe) {
    const double weeks_on = obs::weeks_to_toe(sent.seconds, toe);
    // A damaged time, or seconds that run on for weeks, tells nothing of toe.
    return std::abs(weeks_on) <= 1 ? sent.week + static_cast<int>(weeks_on) : sent.week;
}

namespace DecoderTools {
namespace {

bool week_adjust = true;

}  // namespace

void set_week_adjust(bool on) {
    week_adjust = on;
}

bool get_week_adjust() {
    return week_adjust;
}

}  // namespace DecoderTools
}  // namespace decoder
