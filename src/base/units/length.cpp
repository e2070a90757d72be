#include "base/units/length.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/rounding.h"
#include "base/text_buffer.h"
#include "platform/format.h"

namespace {

constexpr const char* kInvalid = "Invalid";
constexpr double kSmallestFactor = 1e-30;

/// So many `units` make so many `metres`. One of the two is 1, so that a conversion rounds only once.
struct Unit {
    const char* short_text;
    const char* long_text;
    double units;
    double metres = 1;
};

constexpr std::array<Unit, LT_US_MI - LT_MM + 1> kBuiltIn = {{
    {"mm", "Millimeter", 1000},
    {"cm", "Centimeter", 100},
    {"dm", "Decimeter", 10},
    {"m", "Meter", 1},
    {"km", "Kilometer", 1, 1000},
    {"in", "International Inch", 39.37007874015748},
    {"ft", "International Foot", 3.280839895013123},
    {"mi", "International Statute Mile", 0.0006213711922373339},
    {"us-in", "U.S. Surveyor's Inch", 39.37},
    {"us-ft", "U.S. Surveyor's Foot", 3.2808333333333333},
    {"us-mi", "U.S. Surveyor's Statute Mile", 0.0006213699494949497},
}};

bool is_user_unit(tLenType number) {
    return number >= LT_USER1 && number <= LT_USER10;
}

std::optional<Unit> find_unit(tLenType number) {
    if (number == LT_DEFAULT) number = tLen::default_type;
    if (number >= LT_MM && number <= LT_US_MI) return kBuiltIn[number - LT_MM];
    if (!is_user_unit(number) || tLen::user_installed[number - LT_USER1] == 0) return std::nullopt;
    const int slot = number - LT_USER1;
    return Unit{tLen::user_text_short[slot].data(), tLen::user_text_long[slot].data(), 1, tLen::user_factor[slot]};
}

int decimals_to_show(double resolution) {
    if (resolution < 1e-20) return 20;
    const double magnitude = std::log10(resolution);
    return -base::to_int(magnitude > 0 ? std::ceil(magnitude) : std::floor(magnitude));
}

}  // namespace

decltype(tLen::user_installed) tLen::user_installed{};
decltype(tLen::user_factor) tLen::user_factor{};
decltype(tLen::user_text_short) tLen::user_text_short{};
decltype(tLen::user_text_long) tLen::user_text_long{};
tLenType tLen::default_type = LT_M;

tLen& tLen::operator=(const tLen& other) = default;

double tLen::ToM(double value, tLenType unit) {
    const auto found = find_unit(unit);
    return found ? value * found->metres / found->units : HUGE_VAL;
}

double tLen::FromM(double metres, tLenType unit) {
    const auto found = find_unit(unit);
    return found ? metres * found->units / found->metres : HUGE_VAL;
}

int tLen::GetFactor(tLenType unit, double& metres_per_unit) {
    const bool known = find_unit(unit).has_value();
    metres_per_unit = known ? ToM(1, unit) : 0;
    return known;
}

const char* tLen::UnitText(tLenType unit) {
    const auto found = find_unit(unit);
    return found ? found->short_text : kInvalid;
}

const char* tLen::DescText(tLenType unit) {
    const auto found = find_unit(unit);
    return found ? found->long_text : kInvalid;
}

int tLen::InitUserUnit(tLenType unit, double metres_per_unit, const char* short_text, const char* long_text) {
    if (!is_user_unit(unit) || short_text == nullptr || long_text == nullptr) return 0;
    const int slot = unit - LT_USER1;
    // The texts may be those of this very unit.
    const std::string short_copy = short_text;
    const std::string long_copy = long_text;
    user_installed[slot] = 1;
    user_factor[slot] = metres_per_unit;
    base::store_text(user_text_short[slot], short_copy);
    base::store_text(user_text_long[slot], long_copy);
    return 1;
}

int tLen::SetDefault(tLenType unit) {
    default_type = unit;
    return 1;
}

double tLen::Round(double value, int decimals) {
    return base::round_to(value, decimals);
}

const char* tLen::TextF(double value, int decimals) {
    constexpr int kMostDecimals = 100;
    static std::array<char, 512> text;  // the largest double has 309 digits
    return base::store_text(text, platform::format("%.*f", std::clamp(decimals, 0, kMostDecimals), value));
}

int tLen::DecimalPlaces(tLenType unit, double resolution_mm) {
    return decimals_to_show(FromM(ToM(resolution_mm, LT_MM), unit));
}

tLenUnit::tLenUnit(double metres_per_unit, const char* short_text, const char* long_text)
    : metres_per_unit_(std::abs(metres_per_unit) >= kSmallestFactor ? metres_per_unit : kSmallestFactor),
      short_text_(short_text != nullptr ? short_text : kInvalid),
      long_text_(long_text != nullptr ? long_text : kInvalid) {}

tLenUnit::tLenUnit(const tLenUnit& other) = default;
tLenUnit& tLenUnit::operator=(const tLenUnit& other) = default;
tLenUnit::~tLenUnit() = default;

double tLenUnit::ToM(double value) const {
    return value * metres_per_unit_;
}

double tLenUnit::FromM(double metres) const {
    return metres / metres_per_unit_;
}

double tLenUnit::GetFactor() const {
    return metres_per_unit_;
}

const char* tLenUnit::UnitText() const {
    return short_text_.c_str();
}

const char* tLenUnit::DescText() const {
    return long_text_.c_str();
}

int tLenUnit::DecimalPlaces(double resolution_mm) const {
    return decimals_to_show(FromM(tLen::ToM(resolution_mm, LT_MM)));
}
