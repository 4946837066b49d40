/*
 * Checks how a path is split into directory, name and extension, and how a path is made absolute.
 * The split cases form a table that runs through one parameterized test. The tests for normalizing
 * share a fixture that makes a temporary directory the current one, so that expected results can
 * be built from cwd. Working directory and environment belong to the whole process, which is why
 * they are saved and set back.
 */
#include "base/wxFileName.h"

#include "TempDir.h"
#include "base/FileFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct SplitCase {
    std::string full, dir, name, ext;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c)
{
    return out << testing::PrintToString(c.full);
}

class SplitPath : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitPath, GivesDirectoryNameAndExtension)
{
    // Filled with "x" so that an empty part must really be written: "dir/" has to turn both name
    // and ext into "".
    std::string dir = "x", name = "x", ext = "x";
    wxFileName::SplitPath(GetParam().full, &dir, &name, &ext);
    EXPECT_EQ(dir, GetParam().dir);
    EXPECT_EQ(name, GetParam().name);
    EXPECT_EQ(ext, GetParam().ext);
}

// Only the last dot starts an extension, so "a/res.dlg.cpp" gives "res.dlg" and "cpp". A dot in
// the directory or at the start of the name does not count.
INSTANTIATE_TEST_SUITE_P(Paths, SplitPath,
    testing::Values(SplitCase { "main.xrc", "", "main", "xrc" }, SplitCase { "res/main.xrc", "res", "main", "xrc" },
        SplitCase { "/abs/dir.d/file", "/abs/dir.d", "file", "" }, SplitCase { "/main.xrc", "/", "main", "xrc" },
        SplitCase { "a/res.dlg.cpp", "a", "res.dlg", "cpp" }, SplitCase { "a/.hidden", "a", ".hidden", "" },
        SplitCase { "a b/c%d.x y", "a b", "c%d", "x y" }, SplitCase { "dir/", "dir", "", "" }));

class Normalize : public testing::Test {
protected:
    void SetUp() override
    {
        oldCwd = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(dir.path));
        // Asked for again instead of taken from dir.path, as the system may report another
        // spelling when a symbolic link is on the way.
        cwd = wxGetCwd();
    }
    // Runs before the members are destroyed, so the process has left the directory when dir goes
    // away.
    void TearDown() override { wxSetWorkingDirectory(oldCwd); }

    std::string Normalized(const std::string& path)
    {
        wxFileName name;
        name.Assign(path);
        EXPECT_TRUE(name.Normalize());
        return name.GetFullPath();
    }

    TempDir dir;
    std::string oldCwd, cwd;
};

TEST_F(Normalize, MakesAbsoluteAndResolvesDots)
{
    EXPECT_EQ(Normalized("resource.xrs"), cwd + "/resource.xrs");
    EXPECT_EQ(Normalized("./gen/../out//res.cpp"), cwd + "/out/res.cpp");
    EXPECT_EQ(Normalized("/a/./b/../c.py"), "/a/c.py");
    // There is nothing above the root, so the extra ".." is dropped.
    EXPECT_EQ(Normalized("/../x"), "/x");
    EXPECT_EQ(Normalized("a b/%d$x.xrs"), cwd + "/a b/%d$x.xrs");
    EXPECT_EQ(Normalized("noext"), cwd + "/noext");
    EXPECT_EQ(Normalized("trailing."), cwd + "/trailing.");
}

TEST_F(Normalize, ExpandsLeadingTildeOnly)
{
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (home.empty() || home[0] != '/')
        GTEST_SKIP() << "HOME is not an absolute path";
    // Normalizing HOME with "/x" added and then cutting off the "x" leaves the directory with
    // exactly one slash at its end, even if HOME has one itself.
    std::string homeDir = Normalized(home + "/x");
    homeDir.pop_back();
    EXPECT_EQ(Normalized("~/out.cpp"), homeDir + "out.cpp");
    EXPECT_EQ(Normalized("a/~/b"), cwd + "/a/~/b");
    EXPECT_EQ(Normalized("~user"), cwd + "/~user");
}

TEST_F(Normalize, ExpandsVariablesBeforeTheTildeAndTheDots)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("XRP_GEN", "gen/../out", 1);
    setenv("XRP_TILDE", "~", 1);
    setenv("HOME", (cwd + "/home").c_str(), 1);
    // Becomes "gen/../out/res.cpp" first; only then can "gen/.." cancel out.
    EXPECT_EQ(Normalized("$XRP_GEN/res.cpp"), cwd + "/out/res.cpp");
    EXPECT_EQ(Normalized("${XRP_TILDE}/res.cpp"), cwd + "/home/res.cpp");
    // The path holds a single backslash, which keeps the variable from being expanded and is
    // itself removed.
    EXPECT_EQ(Normalized("\\$XRP_GEN/res.cpp"), cwd + "/$XRP_GEN/res.cpp");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(Normalize, UnknownCurrentDirectoryLeavesARelativePathAlone)
{
    // A process may stay in a directory that has been removed, but asking for its path then fails.
    ASSERT_TRUE(std::filesystem::create_directory(dir / "gone"));
    ASSERT_TRUE(wxSetWorkingDirectory(dir / "gone"));
    ASSERT_TRUE(std::filesystem::remove(dir / "gone"));
    wxFileName relative("out/res.cpp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(relative.Normalize());
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("Error: Failed to get the working directory"), std::string::npos);
    EXPECT_EQ(relative.GetFullPath(), "out/res.cpp");
    wxFileName absolute("/a/../b.cpp");
    EXPECT_TRUE(absolute.Normalize());
    EXPECT_EQ(absolute.GetFullPath(), "/b.cpp");
}

} // namespace
