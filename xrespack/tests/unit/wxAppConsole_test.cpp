/*
 * Checks the frame that creates an application, calls its hooks and deletes it. The tests install
 * a factory, call wxEntry and compare its result with the list of events in Calls::seen. That list
 * and the accept flag are static because the application is made and deleted inside wxEntry, out
 * of reach of the test. The fixture clears the list before each test and restores the earlier
 * factory afterwards.
 */
#include "base/wxAppConsole.h"

#include "base/wxAppInitializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the frame did with the hooks.
struct Calls {
    static std::vector<std::string> seen;
};
std::vector<std::string> Calls::seen;

class RecordingApp : public wxAppConsole {
public:
    ~RecordingApp() override { Calls::seen.push_back("deleted"); }
    bool OnInit() override
    {
        // Reads argv[1], so OnInit must not be reached with fewer than two arguments.
        Calls::seen.push_back("OnInit " + std::to_string(argc) + " " + argv[1]);
        return accept;
    }
    int OnRun() override
    {
        Calls::seen.push_back("OnRun");
        return 5;
    }
    static bool accept;
};
bool RecordingApp::accept = true;

wxAppConsole* CreateRecordingApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new RecordingApp;
}

class AppConsole : public testing::Test {
protected:
    void SetUp() override { Calls::seen.clear(); }
    // The temporary initializer sets the earlier factory, which stays set after the object is
    // gone.
    void TearDown() override { wxAppInitializer restore(previous); }

    int Run()
    {
        // Arrays rather than string literals, because argv takes pointers to characters that may
        // be written to.
        char program[] = "/opt/bin/xrespack.exe";
        char arg[] = "a.xrc";
        char* argv[] = { program, arg, nullptr };
        int argc = 2;
        return wxEntry(argc, argv);
    }

    // Read when the fixture is built, before the test body installs its own factory.
    wxAppInitializerFunction previous = wxAppInitializer::GetInitializerFunction();
};

TEST_F(AppConsole, RunsHooksInOrderAndReturnsOnRun)
{
    wxAppInitializer install(CreateRecordingApp);
    RecordingApp::accept = true;
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(Calls::seen, (std::vector<std::string> { "OnInit 2 a.xrc", "OnRun", "deleted" }));
}

TEST_F(AppConsole, RefusedInitIsMinusOne)
{
    wxAppInitializer install(CreateRecordingApp);
    RecordingApp::accept = false;
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Calls::seen, (std::vector<std::string> { "OnInit 2 a.xrc", "deleted" }));
}

TEST_F(AppConsole, MissingFactoryOrProgramNameIsMinusOne)
{
    {
        wxAppInitializer install(nullptr);
        EXPECT_EQ(Run(), -1);
    }
    wxAppInitializer install(CreateRecordingApp);
    int argc = 0;
    char* argv[] = { nullptr };
    EXPECT_EQ(wxEntry(argc, argv), -1);
    // Only the second call made an application. It was deleted without OnInit being called, as
    // there was no program name.
    EXPECT_EQ(Calls::seen, std::vector<std::string> { "deleted" });
}

TEST(AppConsoleDeathTest, MismatchedBuildIsFatal)
{
    // The text is matched as a regular expression, so the parentheses need backslashes.
    EXPECT_DEATH(wxAppConsole::CheckBuildOptions("1.0 (debug)", "your program"),
        "Mismatch between the program and library build versions detected.\nThe library used 2.5.1 "
        "\\(no debug,ANSI,wx containers,compatible with 2.4\\),\nand your program used 1.0 \\(debug\\).");
}

} // namespace
