/*
 * Splits a value into degrees or hours, minutes and seconds, and joins them again. Format scales
 * the value, lets Reduce bring it into range, rounds the seconds, carries upwards and then shows
 * the parts. Parse adds the parts up and applies the hemisphere's sign and the scale. The concrete
 * fields differ in their layout, in having a hemisphere letter and in their Reduce.
 */
#include "converter/fields/sexagesimal_fields.h"

#include <cmath>

#include "io/narrow.h"

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr double kSecondsPerHour = 3600;

constexpr int kFirstPartEnd = 4;
constexpr int kMinutesStart = 5;
constexpr int kSecondsStart = 8;
constexpr int kHemispherePosition = 16;

constexpr std::string_view kCoordinateText = "   0\xB0 0' 0.0000\"W ";
constexpr std::string_view kCoordinateMask = "0000000000.00000W ";

double within_turn(double degrees) {
    // fmod keeps the sign, so -90 is lifted to 270. The second fmod is for a tiny negative rest,
    // where adding 360 rounds to exactly 360 and must become 0.
    const double rest = std::fmod(degrees, 360);
    return rest < 0 ? std::fmod(rest + 360, 360) : rest;
}

}  // namespace

// The first part starts at 4 minus its digits, so it ends just before the unit sign whether it has
// two digits or three.
CFieldSexagesimal::CFieldSexagesimal(const Layout& layout)
    : CField(layout.text, layout.mask, layout.scale),
      whole_(Add<CUFieldInt>(kFirstPartEnd - layout.digits, layout.digits, 0, layout.limit)),
      minutes_(Add<CUFieldInt>(kMinutesStart, 2, 0, 59)) {
    if (layout.decimals == 0) {
        whole_seconds_ = &Add<CUFieldInt>(kSecondsStart, 2, 0, 59);
    } else {
        const double units = std::pow(10, layout.decimals);
        // The length counts two digits, the point and the decimals. With 4 decimals the upper
        // limit is (600000 - 1) / 10000 = 59.9999.
        real_seconds_ =
            &Add<CUFieldReal>(kSecondsStart, 3 + layout.decimals, layout.decimals, 0, (60 * units - 1) / units);
    }
}

void CFieldSexagesimal::ShowSeconds(double seconds) {
    if (real_seconds_ != nullptr) {
        real_seconds_->Show(seconds);
    } else {
        whole_seconds_->Show(io::saturate<int>(seconds));
    }
}

void CFieldSexagesimal::Format(double new_value) {
    CField::Format(new_value);
    // Has to come before Reduce and the splitting, which give no usable numbers for NaN or
    // infinity.
    if (!std::isfinite(display)) return ShowOverflow();
    Reduce();

    double whole = 0;
    double minutes = 0;
    // The inner modf takes off the whole part, the outer one the minutes: 10.5125 gives 10, then
    // 30.75, so 30 minutes and a fraction of 0.75, which is 45 seconds.
    const double fraction = std::modf(std::modf(std::abs(display), &whole) * 60, &minutes);
    const double kept_per_second = real_seconds_ != nullptr ? 10000 : 1;
    double seconds = std::trunc(fraction * 60 * kept_per_second + 0.5) / kept_per_second;
    // A field that shows fewer decimals than are kept must not print 60.0 either.
    const double shown_per_second = std::pow(10, real_seconds_ != nullptr ? real_seconds_->decimals : 0);
    // With one decimal, 59.96 gives round(599.6) = 600, so the seconds restart and the minutes
    // gain one. That can carry on: 1h 59m 59.96s is shown as 2h 0m 0.0s.
    if (std::round(seconds * shown_per_second) >= 60 * shown_per_second) {
        seconds = 0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = 0;
        ++whole;
    }
    whole_.Show(io::saturate<int>(whole));
    minutes_.Show(io::saturate<int>(minutes));
    ShowSeconds(seconds);
    // The numbers show the magnitude, so the letter alone carries the sign. Zero gets the positive
    // letter.
    if (hemisphere_ != nullptr) hemisphere_->Show(hemisphere_->allowed[display >= 0 ? 0 : 2]);
}

void CFieldSexagesimal::Parse() {
    // Nothing may lie beyond the limit, so 90 degrees 30 minutes of latitude is corrected to 90
    // degrees 0 minutes, in the text as well.
    if (whole_.value == whole_.max) {
        minutes_.Show(0);
        ShowSeconds(0);
    }
    const double seconds = real_seconds_ != nullptr ? real_seconds_->value : static_cast<double>(whole_seconds_->value);
    const double magnitude =
        static_cast<double>(whole_.value) + static_cast<double>(minutes_.value) / 60 + seconds / 3600;
    // A field without a letter always parses as positive.
    const bool negative = hemisphere_ != nullptr && hemisphere_->value == hemisphere_->allowed[2];
    value = (negative ? -magnitude : magnitude) * scale;
}

CFieldLat::CFieldLat() : CFieldSexagesimal({kCoordinateText, kCoordinateMask, kRadiansPerDegree, 2, 90, 4}) {
    // Added once the base has built its three sub-parts, so the letter is the fourth, which fills
    // kMaxParts.
    hemisphere_ = &Add<CUFieldChar>(kHemispherePosition, "NnSs");
}

CFieldLong::CFieldLong() : CFieldSexagesimal({kCoordinateText, kCoordinateMask, kRadiansPerDegree, 3, 180, 4}) {
    hemisphere_ = &Add<CUFieldChar>(kHemispherePosition, "EeWw");
}

void CFieldLong::Reduce() {
    display = within_turn(display);
    // 190 becomes -170 and is shown as 170 W, while exactly 180 stays east.
    if (display > 180) display -= 360;
}

CFieldSkew::CFieldSkew()
    : CFieldSexagesimal({"   0\xB0 0' 0.0000\"  ", "0000000000.0000\"  ", kRadiansPerDegree, 3, 360, 4}) {}

void CFieldSkew::Reduce() {
    display = within_turn(display);
}

CFieldTime::CFieldTime() : CFieldSexagesimal({"   0h 0m 0.0s     ", "0000h00m00.0s     ", kSecondsPerHour, 2, 24, 1}) {}

CFieldTime2::CFieldTime2() : CFieldSexagesimal({"   0h 0m 0s     ", "0000h00m00s     ", kSecondsPerHour, 2, 24, 0}) {}

void ShowSignedDegreesMinutes(double angle_degrees, CUFieldChar& sign, CUFieldInt& degrees, CUFieldInt& minutes) {
    // Rounds the total before splitting it, so the minutes cannot show 60: 12.9999 degrees is 780
    // minutes, shown as 13 degrees 0 minutes.
    const auto all_minutes = io::saturate<std::int64_t>(std::abs(angle_degrees) * 60 + 0.5);
    sign.Show(angle_degrees < 0 ? '-' : '+');
    degrees.Show(all_minutes / 60);
    minutes.Show(all_minutes % 60);
    // For NaN or infinity the numbers just written are replaced by asterisks.
    if (std::isfinite(angle_degrees)) return;
    degrees.ShowOverflow();
    minutes.ShowOverflow();
}
