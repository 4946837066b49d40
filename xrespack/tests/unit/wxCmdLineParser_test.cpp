/*
 * Checks the command line parser against a table like that of the program itself. Parse builds an
 * argv from strings, runs the parser with stderr captured and returns the result, the error text
 * and the parser. The result is 0 for an accepted line, positive for a faulty one and -1 when help
 * was asked for. Tables of cases cover the accepted and rejected forms, and single tests cover
 * help, usage text and a second parse.
 */
#include "base/wxCmdLineParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The entry of kind wxCMD_LINE_NONE ends the table, since SetDesc is given no count. Messages and
// usage text in the tests repeat the names and descriptions here, so a change must be made in both
// places.
const wxCmdLineEntryDesc table[] = {
    { wxCMD_LINE_SWITCH, "h", "help", "show help message", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP },
    { wxCMD_LINE_SWITCH, "v", "verbose", "be verbose", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_SWITCH, "c", "cpp-code", "output C++ source rather than .rsc file", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, "n", "function", "C++/Python function name (with -c or -p) [InitXmlResource]",
        wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_OPTION, "o", "output", "output file [resource.xrs/cpp]", wxCMD_LINE_VAL_STRING, 0 },
    { wxCMD_LINE_PARAM, nullptr, nullptr, "input file(s)", wxCMD_LINE_VAL_STRING,
        wxCMD_LINE_OPTION_MANDATORY | wxCMD_LINE_PARAM_MULTIPLE },
    { wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0 },
};

struct ParseRun {
    int result;
    std::string errors;
    std::unique_ptr<wxCmdLineParser> parser;
    // The argv pointers lead into these strings, so they are kept along with the parser. Moving a
    // ParseRun hands over the vector as a whole and leaves the strings at their addresses.
    std::vector<std::string> storage;
};

ParseRun Parse(std::vector<std::string> args, bool showUsage = true)
{
    ParseRun run;
    run.storage = std::move(args);
    // The program name comes first, as in a real argv. It has to be inserted before the pointers
    // are taken, because inserting moves the strings. Its directory is there to be dropped: the
    // usage text says just xrespack.
    run.storage.insert(run.storage.begin(), "/usr/local/bin/xrespack");
    std::vector<char*> argv;
    for (std::string& arg : run.storage)
        argv.push_back(arg.data());
    // An argv ends with a null pointer that is not counted, which is why the count passed below
    // comes from storage and not from argv.
    argv.push_back(nullptr);
    run.parser = std::make_unique<wxCmdLineParser>(static_cast<int>(run.storage.size()), argv.data());
    run.parser->SetDesc(table);
    // Capturing covers the parse alone, so that errors holds nothing but what the parser wrote.
    testing::internal::CaptureStderr();
    run.result = run.parser->Parse(showUsage);
    run.errors = testing::internal::GetCapturedStderr();
    return run;
}

std::vector<std::string> Params(const wxCmdLineParser& parser)
{
    std::vector<std::string> params;
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        params.push_back(parser.GetParam(i));
    return params;
}

struct AcceptedCase {
    std::vector<std::string> args;
    bool verbose;
    bool cpp;
    bool outputFound;
    std::string output;
    std::vector<std::string> params;
};

// Shows the arguments as the name of the case in failure messages, in quotes, so that empty ones
// can be seen.
std::ostream& operator<<(std::ostream& out, const AcceptedCase& c)
{
    return out << testing::PrintToString(c.args);
}

class AcceptedCommandLine : public testing::TestWithParam<AcceptedCase> { };

TEST_P(AcceptedCommandLine, FillsSwitchesOptionsAndParameters)
{
    const AcceptedCase& expected = GetParam();
    ParseRun run = Parse(expected.args);
    ASSERT_EQ(run.result, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.parser->Found("v"), expected.verbose);
    EXPECT_EQ(run.parser->Found("c"), expected.cpp);
    // A value that no case uses: it shows whether Found leaves the string alone when the option is
    // absent. An option given with an empty value is different, as it is found and sets the string
    // to "".
    std::string output = "untouched";
    EXPECT_EQ(run.parser->Found("o", &output), expected.outputFound);
    EXPECT_EQ(output, expected.outputFound ? expected.output : "untouched");
    EXPECT_EQ(Params(*run.parser), expected.params);
}

// Short switches can be joined, and an option may close the group: -vo takes x.py from the next
// argument. A value may also follow the letter directly, where one equals sign is dropped, so
// -oout.cpp and -o=out.cpp mean the same. An option takes the next argument whatever it looks
// like, so -o -v makes "-v" the output. After -- all that follows is a parameter, even -c.
INSTANTIATE_TEST_SUITE_P(Forms, AcceptedCommandLine,
    testing::Values(AcceptedCase { { "a.xrc" }, false, false, false, "", { "a.xrc" } },
        AcceptedCase { { "-v", "a.xrc", "b.xrc" }, true, false, false, "", { "a.xrc", "b.xrc" } },
        AcceptedCase { { "--verbose", "--cpp-code", "a.xrc" }, true, true, false, "", { "a.xrc" } },
        AcceptedCase { { "-vc", "a.xrc" }, true, true, false, "", { "a.xrc" } },
        AcceptedCase { { "-o", "out file.cpp", "a.xrc" }, false, false, true, "out file.cpp", { "a.xrc" } },
        AcceptedCase { { "-oout.cpp", "a.xrc" }, false, false, true, "out.cpp", { "a.xrc" } },
        AcceptedCase { { "-o=out.cpp", "a.xrc" }, false, false, true, "out.cpp", { "a.xrc" } },
        AcceptedCase { { "--output=out.cpp", "a.xrc" }, false, false, true, "out.cpp", { "a.xrc" } },
        AcceptedCase { { "--output", "out.cpp", "a.xrc" }, false, false, true, "out.cpp", { "a.xrc" } },
        AcceptedCase { { "--output=", "a.xrc" }, false, false, true, "", { "a.xrc" } },
        AcceptedCase { { "-o", "", "a.xrc" }, false, false, true, "", { "a.xrc" } },
        AcceptedCase { { "-vo", "x.py", "a.xrc" }, true, false, true, "x.py", { "a.xrc" } },
        AcceptedCase { { "a.xrc", "-c", "b.xrc" }, false, true, false, "", { "a.xrc", "b.xrc" } },
        AcceptedCase { { "--", "-c", "-" }, false, false, false, "", { "-c", "-" } },
        AcceptedCase { { "-o", "-v", "a.xrc" }, false, false, true, "-v", { "a.xrc" } }));

struct RejectedCase {
    std::vector<std::string> args;
    std::string message;
};

std::ostream& operator<<(std::ostream& out, const RejectedCase& c)
{
    return out << testing::PrintToString(c.args);
}

class RejectedCommandLine : public testing::TestWithParam<RejectedCase> { };

TEST_P(RejectedCommandLine, ShowsUsageThenNamesTheFault)
{
    ParseRun run = Parse(GetParam().args);
    // Positive for faults, to keep them apart from the -1 that help gives.
    EXPECT_GT(run.result, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(run.errors.rfind("Usage: xrespack ", 0), 0u) << run.errors;
    // One more than the length of the message, for the line feed after it. The fault must be the
    // last thing written, below the usage text.
    std::string tail = run.errors.substr(run.errors.size() - GetParam().message.size() - 1);
    EXPECT_EQ(tail, GetParam().message + "\n");
}

// In -vx the v is accepted and only x is named. Messages give the option as it was typed, without
// dashes: o for -o, output for --output. A switch alone does not make up for the missing input
// file.
INSTANTIATE_TEST_SUITE_P(Faults, RejectedCommandLine,
    testing::Values(RejectedCase { {}, "The required parameter 'input file(s)' was not specified." },
        RejectedCase { { "-v" }, "The required parameter 'input file(s)' was not specified." },
        RejectedCase { { "-x", "a.xrc" }, "Unknown option 'x'" },
        RejectedCase { { "-vx", "a.xrc" }, "Unknown option 'x'" },
        RejectedCase { { "--frobnicate", "a.xrc" }, "Unknown long option 'frobnicate'" },
        RejectedCase { { "a.xrc", "-o" }, "Option 'o' requires a value." },
        RejectedCase { { "a.xrc", "--output" }, "Option 'output' requires a value." },
        RejectedCase { { "--verbose=yes", "a.xrc" }, "Unexpected value for the switch 'verbose'" }));

TEST(CmdLineParser, HelpStopsReadingAndShowsUsage)
{
    ParseRun run = Parse({ "-h", "-x" });
    EXPECT_EQ(run.result, -1);
    // Equal to the usage text and no more: -x after -h is not read, and the missing input file is
    // not reported either.
    EXPECT_EQ(run.errors, run.parser->GetUsageString());
    EXPECT_EQ(Parse({ "a.xrc", "--help" }).result, -1);
}

TEST(CmdLineParser, HelpShowsTheErrorsMetBeforeItAfterTheUsage)
{
    // The two faults before -h are reported in the order they were met. Reading stops at -h, so -y
    // goes unmentioned, and the result is that of help and not of a fault.
    ParseRun run = Parse({ "-z", "--frobnicate", "-h", "-y" });
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.errors, run.parser->GetUsageString() + "Unknown option 'z'\nUnknown long option 'frobnicate'\n");
    EXPECT_EQ(Parse({ "-z", "-h" }, false).errors, "Unknown option 'z'\n");
}

TEST(CmdLineParser, WithoutShowUsageOnlyErrorsAreWritten)
{
    EXPECT_EQ(Parse({ "-x", "a.xrc" }, false).errors, "Unknown option 'x'\n");
    // Help without usage text writes nothing at all. The caller has only the result to go by.
    EXPECT_EQ(Parse({ "-h" }, false).errors, "");
}

TEST(CmdLineParser, UsageListsSynopsisThenOneLinePerEntry)
{
    ParseRun run = Parse({ "a.xrc" });
    // Names are padded to the longest, "-n, --function=<str>" with 20 characters, and a tab
    // follows. The parameter appears in the synopsis alone, without brackets because it is
    // mandatory and with dots because it may be repeated.
    EXPECT_EQ(run.parser->GetUsageString(),
        "Usage: xrespack [-h] [-v] [-c] [-n <str>] [-o <str>] input file(s)...\n"
        "  -h, --help          \tshow help message\n"
        "  -v, --verbose       \tbe verbose\n"
        "  -c, --cpp-code      \toutput C++ source rather than .rsc file\n"
        "  -n, --function=<str>\tC++/Python function name (with -c or -p) [InitXmlResource]\n"
        "  -o, --output=<str>  \toutput file [resource.xrs/cpp]\n");
}

TEST(CmdLineParser, ParsingAgainStartsAfresh)
{
    ParseRun run = Parse({ "-vc", "a.xrc" });
    testing::internal::CaptureStderr();
    // Parses the same arguments once more. If the first results were kept, a.xrc would be listed
    // twice below.
    EXPECT_EQ(run.parser->Parse(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(run.parser->Found("v"));
    EXPECT_TRUE(run.parser->Found("c"));
    EXPECT_EQ(Params(*run.parser), std::vector<std::string> { "a.xrc" });
}

} // namespace
