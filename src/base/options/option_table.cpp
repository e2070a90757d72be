/*
 * Keeps the registered options in a sorted vector, looks them up by name and prints them as a
 * table. Insertion alone maintains the order, which the listing then follows.
 */
#include "base/options/option_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/ascii.h"
#include "platform/format.h"

namespace base {

using platform::format;

int OptionTable::add(CL_Option option) {
    // The upper bound places a new option behind those of the same name, so a lookup from the
    // front meets the earlier one first.
    const auto place = std::upper_bound(
        options_.begin(), options_.end(), platform::to_upper(option.name),
        [](const std::string& key, const CL_Option& listed) { return key < platform::to_upper(listed.name); });
    // Inserting may move the other options, so a pointer from find does not outlive the next add.
    options_.insert(place, std::move(option));
    return static_cast<int>(options_.size());
}

CL_Option* OptionTable::find(std::string_view name) {
    const auto found = std::find_if(options_.begin(), options_.end(), [&](const CL_Option& option) {
        return platform::equal_ignoring_case(option.name, name);
    });
    return found != options_.end() ? &*found : nullptr;
}

std::string OptionTable::help_text() const {
    constexpr std::array kTypeNames = {"INT", "REAL", "STR"};
    if (options_.empty()) return "No Options avaible\n";
    std::string text = format(" %-20.20s %-9.9s %s\n", "Option", "Type", "Description");
    text += format("-%-20.20s %-9.9s %s\n", "?", "", "Get this Help");
    for (const CL_Option& option : options_) {
        // The names must stand in the order of the alternatives in CL_Option::Target.
        const char* type = kTypeNames[option.target.index()];
        text += format("-%-20.20s ", option.name.c_str());
        // Both forms fill nine columns: an integer array of 3 shows as "INT [  3]".
        text += option.count < 2 ? format("%-9.9s ", type) : format("%-4.4s[%3.1d] ", type, option.count);
        text += option.description + "\n";
    }
    return text;
}

}  // namespace base
