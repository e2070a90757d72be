/*
 * Feeds texts, argument vectors and files to the command line parser and compares what it stored
 * with a one-line summary. Program registers five options whose targets are its own members, and
 * its destructor frees the registry, which the whole process shares. A test therefore needs a live
 * Program while it parses, and one at a time.
 */
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "base/morbel.h"
#include "support/scratch_folder.h"

namespace {

/// The options of a program, registered for as long as it lives.
struct Program {
    // The registry keeps pointers to the members, so they must outlive the parsing. The fifth
    // registration answers 5, which also shows that no option of an earlier Program is left.
    Program() {
        CL_Int("v", &v, "Verbose");
        CL_Int("N", &n, nullptr);
        CL_Double("x", &x, "Real");
        CL_String("s", &s, "Text");
        EXPECT_EQ(CL_IntArray("a", a, 3, "Array"), 5);
    }
    // The text of -s is released with std::free, which does nothing if the option was not given
    // and s is still null.
    ~Program() {
        CL_Free();
        std::free(s);
    }

    /// The options that were given, and the number of plain words.
    std::string state() const {
        // The options appear in alphabetical order, whatever their order in the input. "N" was
        // registered but "n" is asked for, so names must match in any case.
        std::ostringstream text;
        if (CL_assigned("a")) text << "a=" << a[0] << a[1] << a[2] << ' ';
        if (CL_assigned("n")) text << "n=" << n << ' ';
        if (CL_assigned("s")) text << "s=" << s << ' ';
        if (CL_assigned("v")) text << "v=" << v << ' ';
        if (CL_assigned("x")) text << "x=" << x << ' ';
        text << '#' << CL_argc();
        return text.str();
    }

    // The starting 9 differs from the 0 or 1 that a bare option stores, so a missing write is
    // noticed.
    int v = 9, n = 9, a[3] = {};
    double x = 9;
    char* s = nullptr;
};

// Taken by value because CL_Param wants a writable buffer.
std::string output_of(std::string text) {
    testing::internal::CaptureStdout();
    CL_Param(text.data());
    return testing::internal::GetCapturedStdout();
}

TEST(CommandLine, ParsesEveryForm) {
    const std::string long_word(5000, 'w');
    // A bare number option becomes 1 before another option or a line end, but 0 before a plain
    // word, which still counts as a word. Numbers follow C: 017 is 15 and -0x10 is -16. A value
    // out of range assigns nothing and is counted instead: 2147483648 and 1e999 give #2. In the
    // array row, -a[2] sets 1, index 0x1 gets 7 and -a=4 fills element 0, hence 471.
    for (auto [text, state] : std::vector<std::pair<std::string, std::string>>{
             {"-v -n 5 -x=2.5 file1", "n=5 v=1 x=2.5 #1"},
             {"-v file1 -x info.txt", "v=0 x=0 #2"},
             {"-v- /X+ -n\n5", "n=1 v=0 x=1 #1"},
             {"-n-5", "n=0 #1"},
             {"-n=-0x10 -v = 017 -x=-.5e1", "n=-16 v=15 x=-5 #0"},
             {"-n=-2147483648 -v=2147483648 -x=1e999", "n=-2147483648 #2"},
             {"-x 0x10", "x=16 #0"},
             {"-x=-0X.8p1", "x=-1 #0"},
             {"-x=0x1p99999", "#1"},
             {"-x 0xg", "x=0 #1"},
             {"-s first -s \"say \"\"hi\"\"\"rest", "s=say \"hi\" #1"},
             {"-s=/data/raw", "s=/data/raw #0"},
             {"-s", "#1"},
             {"-s=\"open", "#1"},
             {"-a[2] -a [ 0x1 ] 7 -a=4", "a=471 #0"},
             {"-a[3]=1 -a[-1]=1 -a[]=1 -a[1=1 -a[1]x", "#5"},
             {"-foo ?x 0abc @ - -help me", "#5"},
             {"/-v /@x /v /n/file", "v=1 #3"},
             {"-" + long_word + " -s=" + long_word, "s=" + long_word + " #1"},
         }) {
        const Program program;
        // The parser returns the end of what it read, here the terminating zero of the text.
        EXPECT_EQ(CL_Param(text.data()), &text[text.size()]);
        EXPECT_EQ(program.state(), state) << text;
    }
}

TEST(CommandLine, ArgumentsAreParsedOneByOneAndPathsStayWhole) {
    const Program program;
    std::string path = "/data/day 1 -v/raw.dat", option = "-n", value = "5";
    char* arguments[] = {path.data(), option.data(), value.data()};
    // Arguments are not joined: "-n" ends its own argument and becomes 1, and "5" counts as a word
    // beside the path, whose blanks and "-v" are not split.
    EXPECT_EQ(CL_ArgvArgc(3, arguments), 3);
    EXPECT_EQ(program.state(), "n=1 #2");

    std::string text = "-s \"a b\" -x=2";
    // Stops at the first blank outside the quotes, so -x stays unread and is absent from the state
    // below.
    EXPECT_STREQ(CL_Param_Space(text.data()), " -x=2");
    EXPECT_EQ(program.state(), "n=1 s=a b #2");
}

TEST(CommandLine, ReadsArgumentFilesEvenIfTheyNameThemselves) {
    const support::ScratchFolder folder;
    // The 254 blanks make the option straddle column 256 of its line, and the last byte is the DOS
    // end-of-file mark. The inner file names both files again, so the parser must notice files
    // that are already open, even in another spelling, or it would recurse without end.
    folder.write("outer", "-v\r\n@inner word\r\n" + std::string(254, ' ') + "-n=1234\r\n\x1A");
    folder.write("inner", "@./OUTER @inner -s text");
    const Program program;
    EXPECT_EQ(CL_File("outer ignored"), 1);
    EXPECT_EQ(program.state(), "n=1234 s=text v=1 #1");
    EXPECT_EQ(CL_File("missing"), 0);
    // The file that could not be read still counts as a word, which takes the number from 1 to 2.
    EXPECT_EQ(CL_argc(), 2);
}

TEST(CommandLine, PrintsHelp) {
    // Refused registrations answer 0 for a single value and -1 for an array, and leave nothing
    // behind, as the empty help shows.
    EXPECT_EQ(CL_Int(nullptr, nullptr, ""), 0);
    EXPECT_EQ(CL_DoubleArray("", nullptr, 1, ""), -1);
    EXPECT_EQ(CL_StringArray("s", nullptr, -1, ""), -1);
    EXPECT_EQ(output_of("-?"), "No Options avaible\n");
    const Program program;
    for (const char* request : {"/?", "? ", "-HELP", "/hilfe"}) {
        // The help is sorted by name without regard to case, not by order of registration. A null
        // description, as for N, gets the stock text.
        EXPECT_EQ(output_of(request),
                  " Option               Type      Description\n"
                  "-?                              Get this Help\n"
                  "-a                    INT [  3] Array\n"
                  "-N                    INT       For internal use only\n"
                  "-s                    STR       Text\n"
                  "-v                    INT       Verbose\n"
                  "-x                    REAL      Real\n");
    }
    EXPECT_EQ(program.state(), "#0");
}

}  // namespace
