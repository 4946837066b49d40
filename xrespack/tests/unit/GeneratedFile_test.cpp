/*
 * Checks that output is first gathered in a temporary file beside the target and takes the
 * target's name only at the end. Close does this in one step; CloseTemporary and Commit split it,
 * so that another program can work on the temporary file in between. The failure cases compare the
 * logged error and the names left in the directory, since neither a partial output nor a temporary
 * file may remain.
 */
#include "GeneratedFile.h"

#include "FileSizeLimit.h"
#include "StderrOf.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(GeneratedFile, TakesTheOutputsPlaceOnlyWhenClosed)
{
    TempDir dir;
    dir.Write("out.cpp", "old");
    GeneratedFile file(dir / "out.cpp");
    ASSERT_TRUE(file.IsOk());
    file.Write("new ");
    file.Write(std::string(200000, 'x'));
    file.Write("end", 3);
    // Until Close the old output must stay readable in full.
    EXPECT_EQ(dir.Read("out.cpp"), "old");
    EXPECT_EQ(dir.Names(), (std::vector<std::string> { "out.cpp", "out.cpp$.tmp" }));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(dir.Read("out.cpp"), "new " + std::string(200000, 'x') + "end");
    EXPECT_EQ(dir.Names(), std::vector<std::string> { "out.cpp" });
}

// The inner block ends the object's life without Close, so its destructor has to remove the
// temporary file.
TEST(GeneratedFile, AnOutputNotClosedLeavesNothing)
{
    TempDir dir;
    {
        GeneratedFile file(dir / "out.py");
        file.Write("half");
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string> {});
}

// The first choice, out.xrs$.zip, is taken by a link, 000 by a directory and 001 by the list of
// names in use, which leaves 002. Writing through the link would have overwritten the victim file.
TEST(GeneratedFile, TemporaryNameIsFreeOnDiskAndAmongTheNamesInUse)
{
    TempDir dir;
    dir.Write("victim", "not ours");
    std::filesystem::create_symlink(dir / "victim", dir / "out.xrs$.zip");
    std::filesystem::create_directory(dir / "out.xrs$000-.zip");
    GeneratedFile file(dir / "out.xrs", { "out.xrs$001-.zip" }, ".zip");
    ASSERT_TRUE(file.IsOk());
    EXPECT_EQ(file.GetTemporaryPath(), dir / "out.xrs$002-.zip");
    file.Write("archive");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(dir.Read("out.xrs"), "archive");
    EXPECT_EQ(dir.Read("victim"), "not ours");
}

TEST(GeneratedFile, AnotherProgramMayCompleteTheTemporaryFile)
{
    TempDir dir;
    GeneratedFile file(dir / "res.xrs", {}, ".zip");
    file.Write("empty");
    ASSERT_TRUE(file.CloseTemporary());
    EXPECT_FALSE(std::filesystem::exists(dir / "res.xrs"));
    // The file is replaced, not just changed, so Commit must go by the path and not by a file it
    // once had open.
    std::filesystem::remove(file.GetTemporaryPath());
    dir.Write("res.xrs$.zip", "filled");
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(dir.Names(), std::vector<std::string> { "res.xrs" });
    EXPECT_EQ(dir.Read("res.xrs"), "filled");
}

TEST(GeneratedFile, WriteThatFallsShortRemovesTheTemporaryFile)
{
    TempDir dir;
    dir.Write("out.cpp", "old");
    GeneratedFile file(dir / "out.cpp");
    std::string log;
    {
        // Room for the captured log, not for the output.
        FileSizeLimit limit(4096);
        // The limit holds for the whole process, and the capture itself writes to a file, so the
        // log has to stay below it too.
        log = StderrOf([&] {
            file.Write(std::string(100000, 'x'));
            EXPECT_FALSE(file.IsOk());
            EXPECT_FALSE(file.Close());
        });
    }
    EXPECT_NE(
        log.find("Error: Write error on file '" + dir / "out.cpp" + "' (error 27: File too large)"), std::string::npos)
        << log;
    EXPECT_EQ(dir.Names(), std::vector<std::string> { "out.cpp" });
    EXPECT_TRUE(dir.Read("out.cpp") == "old");
}

TEST(GeneratedFile, OutputThatBecameSomethingElseIsNotReplaced)
{
    TempDir dir;
    GeneratedFile file(dir / "out.cpp");
    file.Write("text");
    // The directory appears after the temporary file was opened, so only the check at closing can
    // notice it.
    std::filesystem::create_directory(dir / "out.cpp");
    const std::string log = StderrOf([&] { EXPECT_FALSE(file.Close()); });
    EXPECT_NE(log.find("Error: Can't write '" + dir / "out.cpp" + "': it is a directory"), std::string::npos) << log;
    EXPECT_EQ(dir.Names(), std::vector<std::string> { "out.cpp" });
}

TEST(GeneratedFile, OutputInAMissingDirectoryIsNamedInTheError)
{
    TempDir dir;
    // The object is created inside the capture because the error is already logged when the file
    // is opened. Later calls must stay harmless: Write drops its text and Close returns false.
    const std::string log = StderrOf([&] {
        GeneratedFile file(dir / "missing/out.cpp");
        EXPECT_FALSE(file.IsOk());
        file.Write("dropped");
        EXPECT_FALSE(file.Close());
    });
    EXPECT_NE(log.find("Error: can't open file '" + dir / "missing/out.cpp" + "' (error 2: "), std::string::npos)
        << log;
}

} // namespace
