/*
 * Checks that creating a file succeeds only under a name that nothing uses yet, and that written
 * bytes are there after closing.
 */
#include "base/wxFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(File, CreateTakesOnlyAFreeNameAndNeverFollowsALink)
{
    TempDir dir;
    dir.Write("victim", "not ours");
    dir.Write("file", "there");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(dir / "victim", dir / "to victim");
    // Opening through this link would create "elsewhere", which is looked for after the loop.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "to nowhere");
    for (const char* name : { "file", "sub", "to victim", "to nowhere" }) {
        wxFile file;
        EXPECT_FALSE(file.Create(dir / name)) << name;
        EXPECT_EQ(errno, EEXIST) << name;
        EXPECT_FALSE(file.IsOpened());
    }
    EXPECT_EQ(dir.Read("victim"), "not ours");
    EXPECT_EQ(dir.Read("file"), "there");
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));

    wxFile file;
    // A missing parent directory is an error and is not created.
    EXPECT_FALSE(file.Create(dir / "no dir/x"));
    EXPECT_EQ(errno, ENOENT);
    ASSERT_TRUE(file.Create(dir / "new"));
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(dir.Read("new"), "abc");
}

} // namespace
