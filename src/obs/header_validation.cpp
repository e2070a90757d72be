/*
 * Decides whether a header is plausible enough for its file to be read, and supplies the range
 * tests that other code can call singly. validate() checks the fields first and the satellite
 * counts only when that found nothing, because the count limit divides by the interval. Both
 * stages report to one Findings object, whose count is the verdict even when no message function
 * is given.
 */
#include <algorithm>

#include "io/narrow.h"
#include "obs/header.h"

namespace obs {
namespace {

constexpr double kMinRadius = 5300000.0;
constexpr double kMaxRadius = 27000000.0;
constexpr double kMaxEccentricity = 10000000.0;
/// Epochs that a satellite may be tracked beyond what the span and the interval allow.
constexpr double kSpareEpochs = 100;
constexpr int kMaxTrackMessages = 4;

class Findings {
public:
    Findings(MessageFunction message, int terminator) : message_(message), terminator_(terminator) {}

    // The values pass through C varargs, so text has to arrive as a char pointer; a temporary
    // behind it lives until the whole call ends.
    template <class... Values>
    void add(const char* format, Values... values) {
        ++count_;
        if (message_ != nullptr) message_(format, values..., terminator_);
    }

    int count() const { return count_; }

private:
    MessageFunction message_;
    int terminator_;
    int count_ = 0;
};

bool is_finite(const Xyz& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

Xyz widened(const Hen& hen) {
    return {hen[0], hen[1], hen[2]};
}

// Both comparisons are false for NaN, so callers pair this with is_finite.
bool radius_out_of_range(const Xyz& position) {
    return norm(position) < kMinRadius || norm(position) > kMaxRadius;
}

void check_fields(const OBSERVATION_HEADER& h, Findings& findings) {
    if (h.id_code.raw() != kIdCode) findings.add("id_code\"%s\" != \"Pellanor\"%c", h.id_code.str().c_str());
    if (h.record_length != kHeaderSize) findings.add("record_length %d != 432%c", h.record_length);

    const Xyz& xyz = h.position;
    if (!is_finite(xyz)) findings.add("header position %g %g %g invalid%c", xyz[0], xyz[1], xyz[2]);
    if (radius_out_of_range(xyz)) {
        findings.add("header position norm invalid: %g <= %g <= %g needed%c", kMinRadius, norm(xyz), kMaxRadius);
    }

    const Xyz hen = widened(h.hen);
    if (!is_finite(hen)) findings.add("eccentricities %g %g %g invalid%c", hen[0], hen[1], hen[2]);
    if (norm(hen) > kMaxEccentricity) findings.add("eccentricity norm %g > %g%c", norm(hen), kMaxEccentricity);

    if (h.gps_week < 0 || h.gps_week > kMaxWeek) findings.add("GPS week %d invalid%c", h.gps_week);
    // The negated conjunction also catches NaN, for which each comparison is false. The interval
    // test below works the same way.
    if (!(h.start >= kMinStart && h.end <= kMaxEnd && h.start <= h.end)) {
        findings.add("GPS seconds %g...%g invalid%c", h.start, h.end);
    }
    if (!(h.interval > 0 && h.interval <= kMaxInterval)) findings.add("Interval %g invalid%c", double{h.interval});
    if (h.num_code == 0 && h.num_carrier == 0 && h.num_doppler == 0) findings.add("Nothing tracked%c");
}

void check_tracks(const OBSERVATION_HEADER& h, Findings& findings) {
    const double limit = max_tracks(h);
    for (int satellite = 1; satellite <= MAX_OBS_SAT; ++satellite) {
        const int count = h.tracks[satellite - 1];
        if (count <= limit) continue;
        // check_tracks starts with no findings, so this counts its own messages: a fifth bad
        // satellite yields one closing line and ends the loop.
        if (findings.count() == kMaxTrackMessages) {
            findings.add("More tracking errors...%c");
            return;
        }
        findings.add("Sat %s %2d tracked %d > %d, invalid delta_time ?%c", satellite_system(satellite),
                     satellite_in_system(satellite), count, io::saturate<int>(limit));
    }
}

}  // namespace

bool is_valid_position(const Xyz& position) {
    return is_finite(position) && !radius_out_of_range(position);
}

// A NaN or infinite component makes the comparison false, so no separate finite test is needed.
bool is_valid_eccentricity(const Hen& hen) {
    return norm(widened(hen)) <= kMaxEccentricity;
}

// A span of 3600 s at 30 s gives 120 + 100 = 220. The interval must not be 0; validate and
// ObsWriter::true_interval test it before they call this.
double max_tracks(const OBSERVATION_HEADER& header) {
    return (header.end - header.start) / header.interval + kSpareEpochs;
}

bool OBSERVATION_HEADER::validate(MessageFunction message, int terminator) const {
    Findings findings(message, terminator);
    check_fields(*this, findings);
    if (findings.count() == 0) check_tracks(*this, findings);
    return findings.count() == 0;
}

}  // namespace obs
