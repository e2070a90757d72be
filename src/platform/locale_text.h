#pragma once

#include <ctime>
#include <string>

/// Dates and times as the user's environment (LC_ALL, LC_TIME, LANG) writes them, whether or not the process has
/// called setlocale. A locale that is not installed counts as "C".
namespace platform {

std::string short_date_text(const std::tm& date);
std::string time_text(const std::tm& time);

}  // namespace platform
