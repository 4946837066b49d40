/*
 * Checks the exact lines that error logging writes to stderr, including the number and text of
 * system errors.
 */
#include "base/wxLog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

namespace {

std::string StderrOf(void (*log)())
{
    testing::internal::CaptureStderr();
    log();
    return testing::internal::GetCapturedStderr();
}

TEST(Log, ErrorIsTimeStampErrorAndPlainText)
{
    // The "%s" must come out unchanged, which shows that the message is not used as a format.
    std::string out = StderrOf([] { wxLogError("Error parsing file 100%s.xrc"); });
    EXPECT_TRUE(std::regex_match(out, std::regex("\\d\\d:\\d\\d:\\d\\d: Error: Error parsing file 100%s\\.xrc\n")))
        << out;
}

TEST(Log, SysErrorAddsTheSystemText)
{
    std::string out = StderrOf([] {
        // The first call takes its number from errno, the second is given one.
        errno = ENOENT;
        wxLogSysError("can't open file 'x'");
        wxLogSysError(EACCES, "y");
    });
    EXPECT_TRUE(std::regex_match(out,
        std::regex("\\d\\d:\\d\\d:\\d\\d: Error: can't open file 'x' \\(error 2: No such "
                   "file or directory\\)\n"
                   "\\d\\d:\\d\\d:\\d\\d: Error: y \\(error 13: Permission denied\\)\n")))
        << out;
}

} // namespace
