// Writes simulated recordings: the samples, the fuzzers' seeds, or a file to try something on.

#include <cstdio>
#include <filesystem>

#include "io/text_reader.h"
#include "support/formats.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() != 4 && words.size() != 5) {
        std::fputs(
            "usage: simulate FORMAT FOLDER EPOCHS INTERVAL [START]\n"
            "START: seconds of the week of the first epoch, which may run past its end\nformats:",
            stderr);
        for (const support::Format& format : support::formats()) std::fprintf(stderr, " %s", format.name.c_str());
        std::fputs("\n", stderr);
        return 2;
    }
    const support::Format& format = support::format_named(words[0]);
    support::Scenario scenario{.interval = io::to_double(words[3]), .epochs = io::to_int(words[2])};
    if (words.size() == 5) scenario.start = io::to_double(words[4]);
    const support::Sky sky = format.sky(scenario);
    std::filesystem::create_directories(words[1]);
    std::puts(format.write(sky, words[1] + '/').c_str());
}
