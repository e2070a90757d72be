/*
 * Writes a date or a time through a locale object made for the one call and freed after it, so the
 * process's own locale stays unchanged.
 */
#include "platform/locale_text.h"

#include <array>
#include <clocale>

namespace platform {
namespace {

std::string text_in_user_locale(const char* pattern, const std::tm& fields) {
    locale_t locale = ::newlocale(LC_TIME_MASK, "", nullptr);
    if (locale == nullptr) locale = ::newlocale(LC_TIME_MASK, "C", nullptr);
    if (locale == nullptr) return {};
    std::array<char, 256> buffer;
    const std::size_t length = ::strftime_l(buffer.data(), buffer.size(), pattern, &fields, locale);
    ::freelocale(locale);
    // `strftime_l` gives 0 when the text does not fit, which makes the result empty.
    return {buffer.data(), length};
}

}  // namespace

std::string short_date_text(const std::tm& date) {
    return text_in_user_locale("%x", date);
}

std::string time_text(const std::tm& time) {
    return text_in_user_locale("%X", time);
}

}  // namespace platform
