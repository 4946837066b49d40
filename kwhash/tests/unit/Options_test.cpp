/*
 * Runs the option parser on small argument lists and checks what it leaves in the static state of
 * Options: the key positions, the flags in option[] and the command-line comment. Each case parses
 * exactly once inside run_isolated, so that flags and positions set by one argument list cannot
 * influence the next. Tests that name an input file create it first and remove it afterwards.
 * Positions are read back through the reset and get iteration, where 0 stands for the last
 * character, written "$" on the command line.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Isolated.h"
#include "Options.h"

namespace {
// The stored key positions, read as the rest of the program reads them.
std::vector<int> stored_positions()
{
    std::vector<int> positions;
    // The iteration keeps its place in static state, so it has to be rewound before each reading.
    Options::reset();
    // The limit of 200 lies above the 127 positions that a valid list can hold. It ends the loop
    // if EOS never comes, so a broken table gives a failed comparison and not an endless test.
    for (int pos; (pos = Options::get()) != Options::EOS && positions.size() < 200;)
        positions.push_back(pos);
    return positions;
}

struct Key_Case {
    std::vector<std::string> args;
    std::vector<int> positions;
    bool default_chars;
    bool all_chars;
};

TEST(Options, StoresKeyPositionsSortedWithTheirCount)
{
    // Positions come back in descending order, with "$" as 0 at the end. A later list replaces an
    // earlier one, but "*" only sets ALLCHARS and leaves the stored positions alone: "5,3"
    // followed by "*" keeps 5 and 3. "1,$" counts as the default only when no other -k came before
    // it.
    const Key_Case cases[] = {
        { {}, { 1, 0 }, true, false },
        { { "-k", "1,$" }, { 1, 0 }, true, false },
        { { "-k", "$,1" }, { 1, 0 }, true, false },
        { { "-k", "1,$,2" }, { 2, 1, 0 }, false, false },
        { { "-k", "1" }, { 1 }, false, false },
        { { "-k", "1-3" }, { 3, 2, 1 }, false, false },
        { { "-k", "3,1-2,$" }, { 3, 2, 1, 0 }, false, false },
        { { "-k", "2", "-k", "1,$" }, { 1, 0 }, false, false },
        { { "-k", "*" }, { 1, 0 }, false, true },
        { { "-k", "*,1" }, { 1, 0 }, false, true },
        { { "-k", "5,3", "-k", "*" }, { 5, 3 }, false, true },
        { { "-k", "*", "-k", "1,$" }, { 1, 0 }, false, true },
    };
    for (const Key_Case& c : cases)
        run_isolated([&] {
            ASSERT_EQ(parse_options(c.args), 0);
            EXPECT_EQ(stored_positions(), c.positions);
            EXPECT_EQ(Options::max_keysig_size(), static_cast<int>(c.positions.size()));
            EXPECT_EQ(option[DEFAULTCHARS], c.default_chars);
            EXPECT_EQ(option[ALLCHARS], c.all_chars);
        });
}

TEST(Options, EveryPositionAndTheLastCharacterFitTheTable)
{
    run_isolated([] {
        // "$" comes first here, so the largest valid list also has to be sorted: 126 numbered
        // positions plus the last character make 127 entries.
        ASSERT_EQ(parse_options({ "-k", "$,1-126" }), 0);
        std::vector<int> expected;
        for (int p = 126; p >= 1; --p)
            expected.push_back(p);
        expected.push_back(0);
        EXPECT_EQ(stored_positions(), expected);
        EXPECT_EQ(Options::max_keysig_size(), 127);
    });
}

TEST(Options, OverlongListsFailWithoutWritingPastTheTable)
{
    // "1-126,$,5" goes over by a single entry, since the first 127 already fill the list and 5
    // repeats one of them. The other two lists overrun by whole ranges.
    for (const char* list : { "1-126,1-126", "1-126,$,5", "$,1-126,1-126,1-126" })
        run_isolated([&] {
            testing::internal::CaptureStderr();
            EXPECT_EQ(parse_options({ "-k", list }), -1);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("Duplicate keys selected\n"), std::string::npos);
            // The count has to stay within the table even after a failed parse.
            EXPECT_LE(Options::max_keysig_size(), Options::KEY_POSITIONS_SIZE - 1);
        });
}

TEST(Options, CommandLineCommentListsOptionsBeforeTheFile)
{
    Temporary_File keywords;
    const std::string name = keywords.name;
    // Both orders must give the same comment, because the parser moves options ahead of file names
    // before the arguments are printed.
    for (const std::vector<std::string>& args :
        { std::vector<std::string> { name, "-a" }, std::vector<std::string> { "-a", name } })
        run_isolated([&] {
            ASSERT_EQ(parse_options(args), 0);
            EXPECT_EQ(option[ANSI], 1);
            testing::internal::CaptureStdout();
            Options::print_options();
            std::fflush(stdout);
            // Each argument is followed by a blank and the closer brings one of its own, hence the
            // two blanks before the end.
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "/* Command-line: kwhash -a " + name + "  */");
        });
}

TEST(Options, ArgumentsArePermutedWhateverTheEnvironment)
{
    Temporary_File keywords;
    run_isolated([&] {
        // With GNU getopt this variable stops option scanning at the first argument that is not an
        // option. The file name comes first below, so ANSI and position 2 are set only if scanning
        // went on past it.
        setenv("POSIXLY_CORRECT", "1", 1);
        ASSERT_EQ(parse_options({ keywords.name, "-a", "-k", "2" }), 0);
        EXPECT_EQ(option[ANSI], 1);
        EXPECT_EQ(stored_positions(), std::vector<int>({ 2 }));
    });
}

TEST(Options, CommandLineCommentOfNoArgumentsIsTheProgramName)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({}), 0);
        testing::internal::CaptureStdout();
        Options::print_options();
        std::fflush(stdout);
        // The program name also gets its trailing blank, so two blanks remain even without
        // arguments.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "/* Command-line: kwhash  */");
    });
}

// The command-line comment, as Gen_Perf writes it.
std::string command_line_comment()
{
    testing::internal::CaptureStdout();
    Options::print_options();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

struct Language_Case {
    std::vector<std::string> args;
    int c, cplusplus, ansi;
};

TEST(Options, ALaterLanguageReplacesAnEarlierOne)
{
    // C++ turns ANSI on and a later C or K&R turns it off again, but an explicit -a survives the
    // change, whether it comes before or after the C++.
    const Language_Case cases[] = {
        { { "-L", "C++" }, 0, 1, 1 },
        { { "-L", "C++", "-L", "C" }, 1, 0, 0 },
        { { "-L", "C", "-L", "C++" }, 0, 1, 1 },
        { { "-L", "C++", "-L", "K&R" }, 1, 0, 0 },
        { { "-a", "-L", "C++", "-L", "C" }, 1, 0, 1 },
        { { "-L", "C++", "-a", "-L", "C" }, 1, 0, 1 },
    };
    for (const Language_Case& c : cases)
        run_isolated([&] {
            // Messages from parsing are caught and dropped, since only the resulting flags matter
            // here.
            testing::internal::CaptureStderr();
            ASSERT_EQ(parse_options(c.args), 0);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(option[C], c.c) << c.args.back();
            EXPECT_EQ(option[CPLUSPLUS], c.cplusplus);
            EXPECT_EQ(option[ANSI], c.ansi);
        });
}

struct End_Of_Options_Case {
    std::vector<std::string> args;
    int status;
    int ansi, linear;
    std::string comment; // "" when the parsing fails
};

// Run in a directory that holds files named like options.
TEST(Options, DoubleDashEndsTheOptions)
{
    // After "--" an argument such as -a is a file name and sets no flag. In "-e -- -a" the dashes
    // are the value of -e, so -a is still an option. The row with two file names fails, yet the -a
    // before its "--" has already taken effect.
    const End_Of_Options_Case cases[] = {
        { { "--", "-a" }, 0, 0, 0, "kwhash -- -a " },
        { { "-b", "--", "-a" }, 0, 0, 1, "kwhash -b -- -a " },
        { { "-a", "--", "-b", "-a" }, -1, 1, 0, "" },
        { { "-e", "--", "-a" }, 0, 1, 0, "kwhash -e -- -a " },
        { { "-e--", "-a", "--" }, 0, 1, 0, "kwhash -e-- -a -- " },
        { { "-a", "--", "--" }, 0, 1, 0, "kwhash -a -- -- " },
        { { "-a", "--" }, 0, 1, 0, "kwhash -a -- " },
        { { "-a", "-b", "--", "-a" }, 0, 1, 1, "kwhash -a -b -- -a " },
        { { "-b", "-a", "--", "-b" }, 0, 1, 1, "kwhash -b -a -- -b " },
    };
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // string literal.
    char dir[] = "/tmp/kwhash_options_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = dir;
    for (const char* name : { "/-a", "/-b", "/--" }) {
        FILE* f = std::fopen((path + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    for (const End_Of_Options_Case& c : cases)
        run_isolated([&] {
            // The arguments are bare names such as -a, which lead to the files made above only
            // from within this directory.
            ASSERT_EQ(chdir(dir), 0);
            testing::internal::CaptureStderr();
            EXPECT_EQ(parse_options(c.args), c.status) << c.args.size();
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(option[ANSI], c.ansi) << c.comment;
            EXPECT_EQ(option[LINEARSEARCH], c.linear) << c.comment;
            // A failed parse has no comment to compare; its row holds "" there.
            if (c.status == 0) {
                EXPECT_EQ(command_line_comment(), "/* Command-line: " + c.comment + " */");
            }
        });
    // Full paths work from whichever directory is current, and rmdir succeeds only once the files
    // are gone.
    for (const char* name : { "/-a", "/-b", "/--" })
        unlink((path + name).c_str());
    rmdir(dir);
}

TEST(Options, CommentClosersInTheCommandLineDoNotEndItsComment)
{
    char dir[] = "/tmp/kwhash_options_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // A directory name ending in "*" forms a comment closer with the separator after it, so the
    // path of the key file contains two closers.
    const std::string outer = std::string(dir) + "/a*";
    const std::string inner = outer + "/keys*";
    ASSERT_EQ(mkdir(outer.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(inner.c_str(), 0700), 0);
    const std::string keys = inner + "/k";
    FILE* f = std::fopen(keys.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    run_isolated([&] {
        ASSERT_EQ(parse_options({ "-F", "0 /* unused */", keys, "-K*/" }), 0);
        // Only the printed comment is altered; the stored option value keeps its closer as given.
        EXPECT_STREQ(Options::fill_default(), "0 /* unused */");
        EXPECT_EQ(command_line_comment(),
            "/* Command-line: kwhash -F 0 /* unused *\\/ -K*\\/ " + std::string(dir) + "/a*\\/keys*\\/k  */");
    });
    // Removed from the inside out, because rmdir refuses a directory that is not empty.
    unlink(keys.c_str());
    rmdir(inner.c_str());
    rmdir(outer.c_str());
    rmdir(dir);
}
} // namespace
