/*
 * Checks how command line arguments become the settings of XmlResApp. Each test passes its
 * arguments to Read, which parses them with a table of its own and calls ReadArguments, and then
 * looks at the fields of app. The fixture moves into a fresh directory first, because default
 * names, relative outputs and input patterns depend on the current directory.
 */
#include "TempDir.h"
#include "XmlResApp.h"
#include "base/FileFunctions.h"
#include "base/wxCmdLineParser.h"

#include <gtest/gtest.h>

namespace {

// The wxCMD_LINE_NONE entry ends the table, which has no separate length.
const wxCmdLineEntryDesc names[] = {
    { wxCMD_LINE_SWITCH, "v", "verbose", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "e", "extra-cpp-code", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "c", "cpp-code", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "p", "python-code", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "g", "gettext", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, "n", "function", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, "o", "output", "", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_PARAM, nullptr, nullptr, "input file(s)", wxCMD_LINE_VAL_STRING,
        wxCMD_LINE_PARAM_MULTIPLE | wxCMD_LINE_OPTION_MANDATORY },
    { wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0 },
};

// Reads the arguments in a fresh current directory, which holds a.xrc.
class ReadArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(dir.path));
        dir.Write("a.xrc", "<resource/>");
    }
    // Runs before the members are destroyed, so the process has left the directory when TempDir
    // removes it.
    void TearDown() override { wxSetWorkingDirectory(saved); }

    // May be called more than once in a test; app then keeps its state from the earlier call.
    void Read(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xrespack");
        std::vector<char*> argv;
        // The pointers lead into args, so args must not change after this loop.
        for (std::string& arg : args)
            argv.push_back(arg.data());
        wxCmdLineParser parser(static_cast<int>(argv.size()), argv.data());
        parser.SetDesc(names);
        // A failure here leaves only Read, and the test goes on with app as it was.
        ASSERT_EQ(parser.Parse(false), 0);
        app.ReadArguments(parser);
    }

    TempDir dir;
    std::string saved;
    XmlResApp app;
};

struct DefaultCase {
    std::vector<std::string> switches;
    const char* outputName;
};

std::ostream& operator<<(std::ostream& out, const DefaultCase& c)
{
    out << "switches";
    for (const std::string& s : c.switches)
        out << " " << s;
    return out;
}

class DefaultOutputTest : public ReadArgumentsTest, public ::testing::WithParamInterface<DefaultCase> { };

TEST_P(DefaultOutputTest, NamesTheOutputAfterTheMode)
{
    std::vector<std::string> args = GetParam().switches;
    args.push_back("a.xrc");
    Read(args);
    EXPECT_EQ(app.outputFile, dir / GetParam().outputName);
    EXPECT_EQ(app.outputDir, dir.path);
    EXPECT_EQ(app.functionName, "InitXmlResource");
}

// C++ wins over Python when both are asked for, and -e alone does not change the kind of output.
INSTANTIATE_TEST_SUITE_P(Table, DefaultOutputTest,
    ::testing::Values(DefaultCase { {}, "resource.xrs" }, DefaultCase { { "-e" }, "resource.xrs" },
        DefaultCase { { "-c" }, "resource.cpp" }, DefaultCase { { "-p" }, "resource.py" },
        DefaultCase { { "-p", "-c" }, "resource.cpp" }));

// The string list wins over both source modes, and an empty output file with "." as directory
// stands for standard output.
TEST_F(ReadArgumentsTest, StringListGoesToStandardOutputByDefault)
{
    Read({ "-c", "-p", "-g", "a.xrc" });
    EXPECT_TRUE(app.catalogOutput);
    EXPECT_EQ(app.outputFile, "");
    EXPECT_EQ(app.outputDir, ".");
}

TEST_F(ReadArgumentsTest, HeaderOnlyTogetherWithCpp)
{
    Read({ "-e", "-p", "a.xrc" });
    EXPECT_FALSE(app.headerOutput);
    // The same app is read again, so the flag must be set anew and not stay as the first call left
    // it.
    Read({ "-e", "-c", "a.xrc" });
    EXPECT_TRUE(app.headerOutput);
}

TEST_F(ReadArgumentsTest, RelativeOutputIsMadeAbsolute)
{
    // Neither out nor gen exists, so the path has to be simplified as text, without asking the
    // file system.
    Read({ "-o", "out/../gen/res.xrs", "-n", "Load", "a.xrc" });
    EXPECT_EQ(app.outputFile, dir / "gen/res.xrs");
    EXPECT_EQ(app.outputDir, dir / "gen");
    EXPECT_EQ(app.functionName, "Load");
}

// A value given as empty differs from a missing option: no default name takes its place.
TEST_F(ReadArgumentsTest, EmptyOutputValueStaysEmpty)
{
    Read({ "-o", "", "a.xrc" });
    EXPECT_EQ(app.outputFile, "");
    EXPECT_EQ(app.outputDir, ".");
}

TEST_F(ReadArgumentsTest, OutputInTheRootKeepsTheRootAsItsDirectory)
{
    Read({ "-o", "/res.xrs", "a.xrc" });
    EXPECT_EQ(app.outputFile, "/res.xrs");
    // Cutting the path at its last slash would leave an empty directory, which means the current
    // one.
    EXPECT_EQ(app.outputDir, "/");
    EXPECT_EQ(app.WorkFilePath("res.xrs$a.xrc"), "/res.xrs$a.xrc");
}

TEST_F(ReadArgumentsTest, InputsInPatternOrderWithoutDirectories)
{
    dir.Write("b.xrc", "<resource/>");
    dir.Write("z.xrc", "<resource/>");
    // The patterns find 1 + 0 + 1 + 1 + 3 = 6 files: repeats are kept, and one without matches is
    // no error. The order of the last three is left open, since it may follow the directory's own
    // order.
    Read({ "b.xrc", "x*.xrc", "a.xrc", "a.xrc", "?.xrc" });
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(app.inputFiles[0], "./b.xrc");
    EXPECT_EQ(app.inputFiles[1], "./a.xrc");
    EXPECT_EQ(app.inputFiles[2], "./a.xrc");
    EXPECT_EQ(app.inputFiles.size(), 6u);
}

struct NamedInputCase {
    const char* name;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const NamedInputCase& c)
{
    return out << testing::PrintToString(std::string(c.name));
}

class NamedInputTest : public ReadArgumentsTest, public ::testing::WithParamInterface<NamedInputCase> { };

// A bad name sets the exit code, but the good input after it is still taken, so one run can report
// several mistakes.
TEST_P(NamedInputTest, NameWithoutWildcardsThatFindsNoFileIsAnError)
{
    dir.Write(".hidden.xrc", "<resource/>");
    ASSERT_EQ(mkdir((dir / "c.xrc").c_str(), 0755), 0);
    ASSERT_EQ(symlink("nowhere", (dir / "dangling.xrc").c_str()), 0);
    testing::internal::CaptureStderr();
    Read({ GetParam().name, "a.xrc" });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.exitCode, 1);
    EXPECT_EQ(app.inputFiles, std::vector<std::string> { "./a.xrc" }) << "the run goes on";
    EXPECT_NE(
        log.find(std::string("Error: Input file '") + GetParam().name + "' " + GetParam().message), std::string::npos)
        << log;
}

// Each reason has its own message: a name that is missing, one that exists but is a directory or a
// dangling link, and a file whose name starts with a dot.
INSTANTIATE_TEST_SUITE_P(Table, NamedInputTest,
    ::testing::Values(NamedInputCase { "mian.xrc", "not found (error 2: No such file or directory)" },
        NamedInputCase { "sub/a.xrc", "not found (error 2: No such file or directory)" },
        NamedInputCase { "c.xrc", "is not a plain file" }, NamedInputCase { "dangling.xrc", "is not a plain file" },
        NamedInputCase { ".hidden.xrc", "is hidden, and hidden files are not read" }));

// Unlike a plain name, a pattern may find nothing, even in a directory that does not exist.
TEST_F(ReadArgumentsTest, PatternWithWildcardsThatMatchesNothingIsSilent)
{
    testing::internal::CaptureStderr();
    Read({ "*.none", "nodir/*.xrc", "a.xrc" });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(app.inputFiles, std::vector<std::string> { "./a.xrc" });
}

} // namespace
