#include "base/units/angle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/rounding.h"
#include "base/text_buffer.h"
#include "platform/format.h"

namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kFullTurn = 2 * kHalfTurn;
constexpr double kRadiansPerDegree = kHalfTurn / 180;
constexpr double kGradsPerDegree = 10.0 / 9;
constexpr int kTextSize = 128;

/// Near [0, 2 pi]; 0 for an angle so large that its digits no longer say where in the turn it lies.
double reduced(double radians) {
    radians -= std::floor(radians / kFullTurn) * kFullTurn;
    return std::abs(radians) > 100 ? 0 : radians;
}

double joined(int degrees, int minutes, double seconds) {
    if (degrees < 0) return degrees - minutes / 60.0 - seconds / 3600;
    if (degrees == 0 && minutes < 0) return minutes / 60.0 - seconds / 3600;
    return degrees + minutes / 60.0 + seconds / 3600;
}

struct Parts {
    int degrees;
    int minutes;
    double seconds;
};

/// Of the magnitude, with the rounding of the seconds carried on.
Parts split(double degrees, int decimals) {
    const double whole = std::floor(std::abs(degrees));
    const double rest = std::abs(degrees) - whole;
    const double minutes = std::floor(rest * 60);
    Parts parts{base::to_int(whole), base::to_int(minutes), base::round_to((rest - minutes / 60) * 3600, decimals)};
    if (parts.seconds >= 60) parts = {parts.degrees, parts.minutes + 1, 0};
    if (parts.minutes >= 60) parts = {parts.degrees + 1, 0, parts.seconds};
    return parts;
}

/// Negates a part unless it is zero, and tells whether it did.
template <typename Number>
bool take_sign(Number& part) {
    if (part == 0) return false;
    part = -part;
    return true;
}

/// What the decimals and flags of an output member make of the text of one angle.
class Style {
public:
    Style(double radians, int wanted_decimals, int flags)
        : decimals(std::clamp(wanted_decimals, 0, kTextSize)), flags_(flags), negative_(radians < 0) {}

    template <typename Number>
    Number shown(Number part) const {
        return has(tDegree::kHemisphere) ? std::abs(part) : part;
    }
    const char* degree_sign() const { return sign(has(tDegree::kLatin1Sign) ? "\xB0" : "\xF8"); }
    const char* sign(const char* text) const { return has(tDegree::kNoSigns) ? "" : text; }

    const char* publish(const std::string& numbers) const {
        static std::array<char, kTextSize> text;
        return base::store_text(text, prefix() + numbers);
    }

    const int decimals;

private:
    bool has(int flag) const { return (flags_ & flag) != 0; }
    const char* prefix() const {
        if (!has(tDegree::kHemisphere)) return "";
        if (has(tDegree::kEastWest)) return negative_ ? "W" : "E";
        return negative_ ? "S" : "N";
    }

    int flags_;
    bool negative_;
};

}  // namespace

tDegree::tDegree() = default;
tDegree::tDegree(const tDegree& other) = default;
tDegree& tDegree::operator=(const tDegree& other) = default;

tDegree::tDegree(double value, DegreeUnit unit) : radians_(value) {
    if (unit == DU_DEGREE) radians_ = value * kRadiansPerDegree;
    if (unit == DU_GRAD) radians_ = value * kRadiansPerDegree / kGradsPerDegree;
}

tDegree::tDegree(int degrees, double minutes) : tDegree(degrees, 0, minutes * 60) {}

tDegree::tDegree(int degrees, int minutes, double seconds) : tDegree(joined(degrees, minutes, seconds), DU_DEGREE) {}

double tDegree::Round(double value, int decimals) {
    return base::round_to(value, decimals);
}

int tDegree::Shift_pos() {
    radians_ = reduced(radians_);
    while (radians_ < 0) radians_ += kFullTurn;
    while (radians_ >= kFullTurn) radians_ -= kFullTurn;
    return 1;
}

int tDegree::Shift_neg() {
    radians_ = reduced(radians_);
    while (radians_ <= -kHalfTurn) radians_ += kFullTurn;
    while (radians_ > kHalfTurn) radians_ -= kFullTurn;
    return 1;
}

double tDegree::GetRad() {
    Shift_neg();
    return radians_;
}

double tDegree::GetDegree() {
    return GetRad() / kRadiansPerDegree;
}

double tDegree::GetGrad() {
    return GetRad() * kGradsPerDegree / kRadiansPerDegree;
}

int tDegree::GetRad(double& radians, int decimals) {
    radians = Round(GetRad(), decimals);
    return 1;
}

int tDegree::GetDegree(double& degrees, int decimals) {
    degrees = Round(GetDegree(), decimals);
    return 1;
}

int tDegree::GetGrad(double& grads, int decimals) {
    grads = Round(GetGrad(), decimals);
    return 1;
}

int tDegree::GetDegree(int& degrees, double& minutes, int decimals) {
    const Parts parts = split(GetDegree(), decimals);
    degrees = parts.degrees;
    minutes = Round(parts.minutes + parts.seconds / 60, decimals);
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
    if (radians_ < 0 && !take_sign(degrees)) take_sign(minutes);
    return 1;
}

int tDegree::GetDegree(int& degrees, int& minutes, double& seconds, int decimals) {
    const Parts parts = split(GetDegree(), decimals);
    degrees = parts.degrees;
    minutes = parts.minutes;
    seconds = parts.seconds;
    // Seconds that round to zero still take the sign, so that "-0" tells a small negative angle from a positive one.
    if (radians_ < 0 && !take_sign(degrees) && !take_sign(minutes)) seconds = -seconds;
    return 1;
}

const char* tDegree::OutD(DegreeUnit unit, int decimals, int flags) {
    const Style style(GetRad(), decimals, flags);
    const double value = Round(style.shown(unit == DU_DEGREE ? GetDegree() : GetGrad()), style.decimals);
    return style.publish(platform::format("%.*f%s", style.decimals, value, style.degree_sign()));
}

const char* tDegree::OutDM(DegreeUnit /*unit*/, int decimals, int flags) {
    const Style style(GetRad(), decimals, flags);
    int degrees = 0;
    double minutes = 0;
    GetDegree(degrees, minutes, style.decimals);
    return style.publish(platform::format("%d%s %.*f%s", style.shown(degrees), style.degree_sign(), style.decimals,
                                          style.shown(minutes), style.sign("'")));
}

const char* tDegree::OutDMS(DegreeUnit /*unit*/, int decimals, int flags) {
    const Style style(GetRad(), decimals, flags);
    Parts parts{};
    GetDegree(parts.degrees, parts.minutes, parts.seconds, style.decimals);
    return style.publish(platform::format("%d%s %d%s %.*f%s", style.shown(parts.degrees), style.degree_sign(),
                                          style.shown(parts.minutes), style.sign("'"), style.decimals,
                                          style.shown(parts.seconds), style.sign("''")));
}

int tDegree::Out() {
    std::printf("%s\n", OutDMS(DU_DEGREE, 5));
    return 1;
}
