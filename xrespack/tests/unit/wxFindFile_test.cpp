/*
 * Checks the search for files by pattern and the wildcard matching by itself. A search starts with
 * wxFindFirstFile and goes on with wxFindNextFile, which takes no argument, so the state of the
 * search lives between the calls and a new search replaces the old one. The fixture fills a
 * temporary directory with names that should and should not match. An empty string means that
 * there is no further match.
 */
#include "base/wxFindFile.h"

#include "TempDir.h"
#include "base/FileFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Sorted because a directory lists its entries in no particular order, while the tests compare
// whole lists.
std::vector<std::string> FindAll(const std::string& pattern)
{
    std::vector<std::string> found;
    for (std::string match = wxFindFirstFile(pattern, wxFILE); !match.empty(); match = wxFindNextFile())
        found.push_back(match);
    std::sort(found.begin(), found.end());
    return found;
}

class FindFile : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "a.xrc", "b.xrc", "c.png", ".hidden.xrc", "with blank.xrc", "100%.xrc" })
            dir.Write(name, "x");
        // Its name fits "*.xrc", so only the check for plain files keeps it out of the results.
        std::filesystem::create_directory(dir / "sub.xrc");
        std::filesystem::create_directory(dir / "sub");
        dir.Write("sub/d.xrc", "x");
    }
    TempDir dir;
};

TEST_F(FindFile, MatchesPlainFilesOnlyWithDirectoryPrefix)
{
    std::string d = dir.path;
    EXPECT_EQ(FindAll(d + "/*.xrc"),
        (std::vector<std::string> { d + "/100%.xrc", d + "/a.xrc", d + "/b.xrc", d + "/with blank.xrc" }));
    EXPECT_EQ(FindAll(d + "/?.xrc"), (std::vector<std::string> { d + "/a.xrc", d + "/b.xrc" }));
    EXPECT_EQ(FindAll(d + "/*"),
        (std::vector<std::string> {
            d + "/100%.xrc", d + "/a.xrc", d + "/b.xrc", d + "/c.png", d + "/with blank.xrc" }));
    EXPECT_EQ(FindAll(d + "/sub/*.xrc"), std::vector<std::string> { d + "/sub/d.xrc" });
}

TEST_F(FindFile, LiteralNameMatchesWhenTheFileExists)
{
    EXPECT_EQ(FindAll(dir / "with blank.xrc"), std::vector<std::string> { dir / "with blank.xrc" });
    EXPECT_EQ(FindAll(dir / "missing.xrc"), std::vector<std::string> {});
    EXPECT_EQ(FindAll(dir / "sub"), std::vector<std::string> {});
    // Hidden files are left out even when the pattern spells the name in full.
    EXPECT_EQ(FindAll(dir / ".hidden.xrc"), std::vector<std::string> {});
    EXPECT_EQ(FindAll(dir / "nodir/*.xrc"), std::vector<std::string> {});
}

TEST_F(FindFile, PatternWithoutDirectoryGivesDotPrefix)
{
    std::string old = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path));
    EXPECT_EQ(FindAll("?.xrc"), (std::vector<std::string> { "./a.xrc", "./b.xrc" }));
    EXPECT_EQ(FindAll("sub/*"), std::vector<std::string> { "sub/d.xrc" });
    wxSetWorkingDirectory(old);
}

TEST_F(FindFile, DirectoryThatCannotBeReadIsReported)
{
    // Starts as true so that the first search has to clear it.
    bool failed = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(wxFindFirstFile(dir / "nodir/*.xrc", wxFILE, &failed), "");
    EXPECT_FALSE(failed) << "a missing directory only matches nothing";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    // "c.png" is a plain file, so reading it as a directory fails with ENOTDIR, unlike the missing
    // directory above.
    EXPECT_EQ(wxFindFirstFile(dir / "c.png/*.xrc", wxFILE, &failed), "");
    EXPECT_TRUE(failed);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("Error: Can not enumerate files in directory '" + dir / "c.png" + "' (error 20: Not a directory)"),
        std::string::npos)
        << log;
}

TEST_F(FindFile, NewSearchForgetsTheOldOne)
{
    EXPECT_FALSE(wxFindFirstFile(dir / "*.xrc").empty());
    // The first search still has matches left, and they must not turn up after a search that found
    // nothing.
    EXPECT_EQ(wxFindFirstFile(dir / "*.none"), "");
    EXPECT_EQ(wxFindNextFile(), "");
}

struct WildCase {
    std::string pattern, name;
    bool matches;
};

std::ostream& operator<<(std::ostream& out, const WildCase& c)
{
    return out << testing::PrintToString(c.pattern + " ~ " + c.name);
}

class MatchWild : public testing::TestWithParam<WildCase> { };

TEST_P(MatchWild, StarAndQuestionMarkOnly)
{
    EXPECT_EQ(wxMatchWild(GetParam().pattern, GetParam().name), GetParam().matches);
}

// The whole name has to match and case counts. Brackets stand for themselves, so "[ab].x" matches
// only that very name. A star may match nothing and may have to give back characters, as in
// "a*b*c".
INSTANTIATE_TEST_SUITE_P(Cases, MatchWild,
    testing::Values(WildCase { "*", "", true }, WildCase { "*.xrc", "a.xrc", true },
        WildCase { "*.xrc", "a.xrc.bak", false }, WildCase { "a*b*c", "aXbYbZc", true },
        WildCase { "a*b*c", "aXbYbZ", false }, WildCase { "?", "", false }, WildCase { "??", "ab", true },
        WildCase { "[ab].x", "a.x", false }, WildCase { "[ab].x", "[ab].x", true }, WildCase { "**a", "bba", true },
        WildCase { "abc", "ABC", false }));

} // namespace
