#include "base/wxFileName.h"

#include "base/FileFunctions.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct SplitCase
{
    std::string full, dir, name, ext;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c)
{
    return out << testing::PrintToString(c.full);
}

class SplitPath : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitPath, GivesDirectoryNameAndExtension)
{
    std::string dir = "x", name = "x", ext = "x";
    wxFileName::SplitPath(GetParam().full, &dir, &name, &ext);
    EXPECT_EQ(dir, GetParam().dir);
    EXPECT_EQ(name, GetParam().name);
    EXPECT_EQ(ext, GetParam().ext);
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitPath,
                         testing::Values(SplitCase{"main.xrc", "", "main", "xrc"},
                                         SplitCase{"res/main.xrc", "res", "main", "xrc"},
                                         SplitCase{"/abs/dir.d/file", "/abs/dir.d", "file", ""},
                                         SplitCase{"/main.xrc", "/", "main", "xrc"},
                                         SplitCase{"a/res.dlg.cpp", "a", "res.dlg", "cpp"},
                                         SplitCase{"a/.hidden", "a", ".hidden", ""},
                                         SplitCase{"a b/c%d.x y", "a b", "c%d", "x y"},
                                         SplitCase{"dir/", "dir", "", ""}));

class Normalize : public testing::Test
{
protected:
    void SetUp() override
    {
        oldCwd = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(dir.path));
        cwd = wxGetCwd();
    }
    void TearDown() override { wxSetWorkingDirectory(oldCwd); }

    std::string Normalized(const std::string& path)
    {
        wxFileName name;
        name.Assign(path);
        EXPECT_TRUE(name.Normalize());
        EXPECT_TRUE(name.IsAbsolute());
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
    std::string homeDir = Normalized(home + "/x");
    homeDir.pop_back();
    EXPECT_EQ(Normalized("~/out.cpp"), homeDir + "out.cpp");
    EXPECT_EQ(Normalized("a/~/b"), cwd + "/a/~/b");
    EXPECT_EQ(Normalized("~user"), cwd + "/~user");
}

TEST(FileName, IsAbsolute)
{
    EXPECT_TRUE(wxFileName("/x/y").IsAbsolute());
    EXPECT_FALSE(wxFileName("x/y").IsAbsolute());
    EXPECT_FALSE(wxFileName("y").IsAbsolute());
}

} // namespace
