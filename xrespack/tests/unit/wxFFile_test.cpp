/*
 * Checks the file class and the file streams for exact copying and for reporting failures. Most
 * tests write and read back in a temporary directory, while StderrOf collects the log of the calls
 * that must fail. FileSizeLimit makes writes fail on demand.
 */
#include "base/wxFFile.h"

#include "FileSizeLimit.h"
#include "StderrOf.h"
#include "TempDir.h"
#include "base/wxFile.h"
#include "base/wxFileInputStream.h"
#include "base/wxFileOutputStream.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Holds each byte value once and then mixed line ends. Text cut at a zero byte or changed line
// ends would show up in the comparison.
const std::string allBytes = [] {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes + "\r\n\n\r";
}();

TEST(FFile, WritesAndReadsBackEveryByte)
{
    TempDir dir;
    {
        wxFFile out(dir / "f", "wb");
        ASSERT_TRUE(out.IsOpened());
        EXPECT_TRUE(out.Write(allBytes));
        EXPECT_TRUE(out.Write(std::string()));
        EXPECT_TRUE(out.Close());
        EXPECT_FALSE(out.IsOpened());
    }
    wxFFile in(dir / "f", "rb");
    // The length is signed because -1 stands for a file that is not open, as the next test shows.
    EXPECT_EQ(in.Length(), static_cast<long long>(allBytes.size()));
    std::string data;
    EXPECT_TRUE(in.ReadAll(&data));
    EXPECT_EQ(data, allBytes);
}

TEST(FFile, OpenFailureIsLoggedWithTheName)
{
    TempDir dir;
    wxFFile file;
    std::string log = StderrOf([&] { EXPECT_FALSE(file.Open(dir / "no such dir/f", "rb")); });
    EXPECT_TRUE(std::regex_match(log,
        std::regex("\\d\\d:\\d\\d:\\d\\d: Error: can't open file '" + dir.path
            + "/no such dir/f' \\(error 2: No such file or directory\\)\n")))
        << log;
    EXPECT_FALSE(file.Write("x"));
    std::string data = "old";
    EXPECT_FALSE(file.ReadAll(&data));
    // Emptied although reading failed, so a caller does not mistake old content for the file's.
    EXPECT_EQ(data, "");
    EXPECT_EQ(file.Length(), -1);
}

TEST(FFile, FailedWriteOrCloseIsAnError)
{
    TempDir dir;
    // Exactly as long as the limit set below, so that a single further byte is too much.
    dir.Write("at the limit", std::string(4096, 'x'));
    wxFFile big;
    ASSERT_TRUE(big.Open(dir / "big", "wb"));
    wxFFile buffered;
    ASSERT_TRUE(buffered.Open(dir / "at the limit", "ab"));
    // Room for the captured log, not for more of either file.
    FileSizeLimit limit(4096);
    std::string log = StderrOf([&] { EXPECT_FALSE(big.Write(std::string(1 << 20, 'x'))); });
    EXPECT_NE(log.find("Error: Write error on file '" + dir / "big" + "'"), std::string::npos) << log;

    EXPECT_TRUE(buffered.Write("x")); // held in the buffer
    // The held byte goes to the disk only now, so Close is the first call that can report the
    // failure.
    log = StderrOf([&] { EXPECT_FALSE(buffered.Close()); });
    EXPECT_NE(log.find("Error: can't close file '" + dir / "at the limit" + "'"), std::string::npos) << log;
}

TEST(FFile, ReadingADirectoryIsAnError)
{
    TempDir dir;
    wxFFile file;
    // On Linux a directory can be opened for reading, and the error comes with the first read.
    ASSERT_TRUE(file.Open(dir.path, "rb"));
    std::string data;
    std::string log = StderrOf([&] { EXPECT_FALSE(file.ReadAll(&data)); });
    EXPECT_NE(log.find("Error: Read error on file '" + dir.path + "'"), std::string::npos) << log;
}

TEST(FFile, AttachedStreamStaysOpenAfterClose)
{
    TempDir dir;
    FILE* stream = std::fopen((dir / "f").c_str(), "w");
    ASSERT_NE(stream, nullptr);
    {
        wxFFile file;
        file.Attach(stream, "attached");
        EXPECT_TRUE(file.Write("one "));
        // Succeeds without closing the stream, which still belongs to the test and takes more text
        // below.
        EXPECT_TRUE(file.Close());
    }
    EXPECT_GE(std::fputs("two", stream), 0);
    std::fclose(stream);
    EXPECT_EQ(dir.Read("f"), "one two");
}

TEST(FileStreams, CopyEveryByte)
{
    TempDir dir;
    std::string big;
    // The pattern has 260 bytes and does not fit a whole number of times, so lost, doubled or
    // swapped stretches would be noticed.
    for (int i = 0; i < 300000; ++i)
        big += allBytes[i % allBytes.size()];
    dir.Write("src", big);
    wxFileInputStream in(dir / "src");
    ASSERT_TRUE(in.IsOk());
    wxFile file;
    ASSERT_TRUE(file.Create(dir / "dst"));
    wxFileOutputStream out(file);
    ASSERT_TRUE(out.IsOk());
    EXPECT_TRUE(out.Write(in));
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(dir.Read("dst"), big);
}

TEST(FileStreams, MissingSourceOrUnwritableTargetFails)
{
    TempDir dir;
    wxFile file;
    std::string log = StderrOf([&] {
        wxFileInputStream in(dir / "missing");
        EXPECT_FALSE(in.IsOk());
        ASSERT_TRUE(file.Create(dir / "dst"));
        wxFileOutputStream out(file);
        EXPECT_FALSE(out.Write(in));
        // Nothing was written and nothing failed on this side, so closing the empty target
        // succeeds.
        EXPECT_TRUE(out.Close());
    });
    EXPECT_NE(log.find("can't open file '" + dir.path + "/missing'"), std::string::npos) << log;
    EXPECT_EQ(dir.Read("dst"), "");

    dir.Write("src", std::string(1 << 20, 'y'));
    log = StderrOf([&] {
        wxFileInputStream in(dir / "src");
        wxFile limited;
        // The second name is the one used in messages, as the check at the end shows.
        ASSERT_TRUE(limited.Create(dir / "limited", "shown name"));
        wxFileOutputStream out(limited);
        {
            FileSizeLimit limit(4096);
            EXPECT_FALSE(out.Write(in));
        }
        // The limit is lifted by now, yet closing still reports failure, because the stream
        // remembers the write that failed.
        EXPECT_FALSE(out.Close());
        wxFile never;
        wxFileOutputStream nowhere(never);
        EXPECT_FALSE(nowhere.IsOk());
        EXPECT_FALSE(nowhere.Close());
    });
    EXPECT_NE(log.find("Write error on file 'shown name' (error 27: File too large)"), std::string::npos) << log;
}

} // namespace
