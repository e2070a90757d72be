// The base library's option parser, on a text, an argument vector and an argument file that may name itself.

#include <array>
#include <cstdlib>

#include "base/morbel.h"
#include "harness.h"

void fuzz::run(std::string_view input, const support::ScratchFolder& folder) {
    // An argument file elsewhere on this machine would make the result depend on more than the input.
    if (input.find("@/") != std::string_view::npos || input.find("@\\") != std::string_view::npos ||
        input.find("..") != std::string_view::npos) {
        return;
    }
    std::array<int, 4> integers{};
    std::array<double, 3> reals{};
    std::array<char*, 3> texts{};
    CL_Int("n", &integers.back(), nullptr);
    CL_IntArray("list", integers.data(), 3, "integers");
    CL_DoubleArray("x", reals.data(), 3, "reals");
    CL_StringArray("s", texts.data(), 3, "texts");

    std::string text(input);
    CL_File(folder.write("args", input).c_str());
    require(*CL_Param(text.data()) == '\0', "the text was not parsed to its end");
    CL_Param_Space(text.data());
    std::array arguments{text.data()};
    CL_ArgvArgc(1, arguments.data());

    CL_Free();
    for (char* stored : texts) std::free(stored);
}
