/*
 * Checks that a program is run directly, with its arguments unchanged, and that its exit status
 * comes back as the result. A failure to start gives -1 and a log entry.
 */
#include "base/wxExecute.h"

#include "TempDir.h"
#include "base/FileFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(Execute, ReturnsTheExitStatus)
{
    EXPECT_EQ(wxExecute({ "true" }), 0);
    EXPECT_EQ(wxExecute({ "false" }), 1);
    EXPECT_EQ(wxExecute({ "sh", "-c", "exit 7" }), 7);
    // $$ is the shell's own process number, so it kills itself. A signal is reported as 128 plus
    // its number, here 137.
    EXPECT_EQ(wxExecute({ "sh", "-c", "kill -9 $$" }), 128 + 9);
}

TEST(Execute, PassesEachArgumentWhole)
{
    TempDir dir;
    // A shell would split the blank, expand the "$" and run the ";".
    EXPECT_EQ(wxExecute({ "touch", dir / "a b", dir / "$HOME;x", dir / "100%*" }), 0);
    for (const char* name : { "a b", "$HOME;x", "100%*" })
        EXPECT_TRUE(wxFileExists(dir / name)) << name;
}

TEST(Execute, FailureToStartIsMinusOneAndLogged)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(wxExecute({ "no-such-program-here", "-9", "x y" }), -1);
    std::string log = testing::internal::GetCapturedStderr();
    // Error 2 is ENOENT: no such program was found.
    EXPECT_NE(
        log.find("Error: Execution of command 'no-such-program-here -9 x y' failed (error 2: "), std::string::npos)
        << log;
}

} // namespace
