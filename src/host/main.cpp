/*
 * Builds the command line's four subcommands, parses the arguments into one Request and runs the
 * chosen command. Option callbacks write into that Request while app.parse runs, and what they
 * reject is thrown as a CLI11 error that ends as kBadUsage. The types and detect commands answer
 * by themselves from the type names and IsType; decode and rinex both go to Conversion and differ
 * in their filter and options.
 */
#include <array>
#include <cstdio>
#include <map>

#include <CLI/CLI.hpp>

#include "host/conversion.h"
#include "host/type_names.h"

namespace host {
namespace {

/// All that --type takes: the library offers its hosts only 1 to 15, although it decodes 17 and 18 too.
ExitStatus list_types() {
    for (int type = 1; type <= kLastType; ++type) std::printf("%2d  %s\n", type, std::string(type_name(type)).c_str());
    return kDone;
}

bool detect_file(const std::string& path) {
    std::array<char, kTypeTextSize> maker{};
    std::array<char, kTypeTextSize> model{};
    // IsType takes the address of each buffer pointer; the zeroed arrays read as empty text where
    // it writes nothing.
    char* maker_buffer = maker.data();
    char* model_buffer = model.data();
    const int type = IsType(path.c_str(), &maker_buffer, &model_buffer);
    if (type != DT_NONE) {
        std::printf("%s: %d, %s, %s\n", path.c_str(), type, maker_buffer, model_buffer);
    } else {
        const std::string unreadable = why_unreadable(path);
        complain(path, unreadable.empty() ? "not a recognised format" : unreadable);
    }
    return type != DT_NONE;
}

ExitStatus detect_files(const std::vector<std::string>& paths) {
    // Counting, rather than stopping at the first failure, gives each path its own line: with one
    // unknown among three, the count is 2, all three are shown and the status is kFailed.
    return std::count_if(paths.begin(), paths.end(), detect_file) == std::ssize(paths) ? kDone : kFailed;
}

void add_antenna_option(CLI::App& command, AddData& data) {
    const auto set = [&data](const std::string& text) {
        // copy() adds no NUL, so a text that would fill the whole field is refused to keep a byte
        // free for one.
        if (text.size() >= sizeof data.antenna_type) throw CLI::ValidationError("--antenna", "at most 19 characters");
        text.copy(data.antenna_type, text.size());
    };
    command.add_option_function<std::string>("--antenna", set,
                                             "Antenna type for the header, where the file names none");
}

// The callbacks run later, inside app.parse, and hold references to the request, so it must
// outlive the parse.
void add_decode_options(CLI::App& command, Request& request) {
    AddData& data = request.data;
    const auto set_type = [&request](const std::string& text) {
        const std::optional<DEC_TYPE> type = parse_type(text);
        if (!type) throw CLI::ValidationError("--type", "\"" + text + "\" is not listed by \"quorrel types\"");
        request.filter = *type;
    };
    command.add_option_function<std::string>("--type", set_type, "Only files of this format (default: any)")
        ->option_text("NUMBER|NAME");
    const auto set_gap = [&request](int seconds) {
        if (seconds < 0) throw CLI::ValidationError("--gap", std::to_string(seconds) + " is negative: give 0 or more");
        request.gap_seconds = seconds;
    };
    command
        .add_option_function<int>("--gap", set_gap, "Ashtech, Rogue: a longer gap starts a new file (default: never)")
        ->option_text("SECONDS");
    command.add_option("--name-chars", request.name_chars, "Trimble: characters of the file name that name the site")
        ->check(CLI::Range(0, 8))
        ->option_text("0..8");

    const std::map<std::string, int> heights{
        {"vertical", HEIGHT_VERTICAL}, {"slope", HEIGHT_SLOPE}, {"true", HEIGHT_TRUE}};
    // CheckedTransformer turns a name into its number before the callback sees it, so "Slope"
    // arrives as HEIGHT_SLOPE; a listed number passes as it is, and anything else is refused.
    command
        .add_option_function<int>(
            "--height-type", [&data](int kind) { data.height_type = kind; },
            "How the antenna height was measured: vertical (0), slope (1) or true (2)")
        ->transform(CLI::CheckedTransformer(heights, CLI::ignore_case))
        ->option_text("KIND");
    // The range check runs before the callback, so the cast to a byte loses nothing.
    command
        .add_option_function<int>(
            "--site-mode", [&data](int mode) { data.site_mode = static_cast<std::uint8_t>(mode); },
            "Ashtech: 0 as recorded, 1 static, 2 by the threshold, 3 a file for each site")
        ->check(CLI::Range(0, 3))
        ->option_text("0..3");
    command
        .add_option_function<int>(
            "--kinematic-threshold", [&data](int percent) { data.kinematic_threshold = percent; },
            "Site mode 2: static while a smaller share of the epochs has no site")
        ->check(CLI::Range(0, 100))
        ->option_text("PERCENT");
}

ExitStatus run(int argc, char** argv) {
    CLI::App app("Converts raw GPS receiver files and RINEX 2 to \".obs\" files, and those to RINEX 2.", "quorrel");
    app.require_subcommand(1);
    Request request;

    const CLI::App* types = app.add_subcommand("types", "List the offered formats");
    CLI::App* detect = app.add_subcommand("detect", "Show the number, maker and model of each file's format");
    detect->add_option("FILE", request.patterns)->required();

    CLI::App* decode = app.add_subcommand("decode", "Convert raw and RINEX files to \".obs\" files and companions");
    CLI::App* rinex = app.add_subcommand("rinex", "Convert \".obs\" files to RINEX 2, replacing one of the same name");
    add_decode_options(*decode, request);
    // Both commands fill the same Request; since just one subcommand can be given, they do not
    // collide.
    for (CLI::App* command : {decode, rinex}) {
        add_antenna_option(*command, request.data);
        command->add_option("PATTERN", request.patterns, "File, or pattern with * and ?; outputs go beside it")
            ->required();
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError, with exit code 0; the other codes of
        // CLI11 are folded into kBadUsage.
        return app.exit(error) == 0 ? kDone : kBadUsage;
    }
    if (types->parsed()) return list_types();
    if (detect->parsed()) return detect_files(request.patterns);
    // The rinex command has no --type, so its filter is set here; decode keeps the option's value
    // or DT_ANY.
    if (rinex->parsed()) request.filter = DT_OBS_TO_RINEX;
    return Conversion(request).run();
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    return host::run(argc, argv);
}
