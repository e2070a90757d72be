#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace base {

struct CL_Option {
    /// The first element of the caller's array; the alternatives are the types INT, REAL and STR.
    using Target = std::variant<int*, double*, char**>;

    std::string name;
    std::string description;
    Target target;
    int count = 1;
    bool assigned = false;
};

/// Options sorted by name without regard to case. Of two with one name the earlier is found.
class OptionTable {
public:
    /// Gives the number of options.
    int add(CL_Option option);
    CL_Option* find(std::string_view name);
    std::string help_text() const;

private:
    std::vector<CL_Option> options_;
};

}  // namespace base
