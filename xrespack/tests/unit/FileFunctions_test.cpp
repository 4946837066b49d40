/*
 * Checks path joining, file tests, removal and the working directory against real entries in a
 * temporary directory.
 */
#include "base/FileFunctions.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFunctions, JoinPathAddsASeparatorOnlyWhereNeeded)
{
    EXPECT_EQ(JoinPath("out", "a.xrc"), "out/a.xrc");
    EXPECT_EQ(JoinPath("/", "a.xrc"), "/a.xrc");
    EXPECT_EQ(JoinPath("out/", "a.xrc"), "out/a.xrc");
    // A separator here would turn the name into a path in the root.
    EXPECT_EQ(JoinPath("", "a.xrc"), "a.xrc") << "the current directory";
}

TEST(FileFunctions, ExistsOnlyForPlainFiles)
{
    TempDir dir;
    dir.Write("file", "x");
    std::filesystem::create_directory(dir / "sub");
    EXPECT_TRUE(wxFileExists(dir / "file"));
    EXPECT_FALSE(wxFileExists(dir / "sub"));
    EXPECT_FALSE(wxFileExists(dir / "missing"));
}

TEST(FileFunctions, RemoveReportsWhetherAFileWent)
{
    TempDir dir;
    dir.Write("file", "x");
    EXPECT_TRUE(wxRemoveFile(dir / "file"));
    EXPECT_FALSE(wxFileExists(dir / "file"));
    EXPECT_FALSE(wxRemoveFile(dir / "file"));
}

TEST(FileFunctions, WorkingDirectoryChangesAndComesBack)
{
    TempDir dir;
    // The working directory belongs to the whole process, so it must be restored before TempDir
    // removes the directory and other tests run.
    std::string before = wxGetCwd();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path));
    // The system reports the path with symbolic links resolved, and the temporary directory may be
    // reached through one.
    EXPECT_EQ(wxGetCwd(), std::filesystem::canonical(dir.path).string());
    EXPECT_FALSE(wxSetWorkingDirectory(dir / "missing"));
    ASSERT_TRUE(wxSetWorkingDirectory(before));
    EXPECT_EQ(wxGetCwd(), before);
}

} // namespace
