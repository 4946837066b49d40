#include "TempDir.h"
#include "XmlResApp.h"
#include "base/FileFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// An application whose output file lies in a fresh directory.
class WorkFileTest : public ::testing::Test
{
protected:
    void SetUp() override { UseOutput("resource.xrs"); }

    void UseOutput(const std::string& name)
    {
        app.outputFile = dir / name;
        app.outputDir = dir.path;
    }

    TempDir dir;
    XmlResApp app;
};

struct NameCase
{
    const char* output;
    const char* name;
    const char* workFile;
};

class MakeInternalNameTest : public WorkFileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MakeInternalNameTest, JoinsOutputNameAndFlattenedPath)
{
    UseOutput(GetParam().output);
    EXPECT_EQ(app.MakeInternalName(GetParam().name, {}), GetParam().workFile);
}

INSTANTIATE_TEST_SUITE_P(Table, MakeInternalNameTest, ::testing::Values(
    NameCase{"resource.cpp", "dialogs\\main.xrc", "resource.cpp$dialogs_main.xrc"},
    NameCase{"resource.cpp", "C:\\src\\menu.xrc", "resource.cpp$C__src_menu.xrc"},
    NameCase{"resource.cpp", "icons/open.png", "resource.cpp$icons_open.png"},
    NameCase{"resource.xrs", "./main.xrc", "resource.xrs$._main.xrc"},
    NameCase{"resource.xrs", "a*b?c:d", "resource.xrs$a_b_c_d"},
    NameCase{"resource.xrs", "my dir/100% $sure.xrc", "resource.xrs$my dir_100% $sure.xrc"},
    NameCase{"resource.xrs", " spaced.png ", "resource.xrs$ spaced.png "},
    NameCase{"res", "main.xrc", "res$main.xrc"},
    NameCase{"res.dlg.cpp", "/abs/pic.png", "res.dlg.cpp$_abs_pic.png"}));

TEST_F(WorkFileTest, TakenNamesGetTheCounter)
{
    dir.Write("resource.xrs$main.xrc", "first");
    EXPECT_EQ(app.MakeInternalName("main.xrc", {}), "resource.xrs$000-main.xrc");
    dir.Write("resource.xrs$000-main.xrc", "second");
    EXPECT_EQ(app.MakeInternalName("main.xrc", {}), "resource.xrs$001-main.xrc");
}

TEST_F(WorkFileTest, NameInTheListIsGivenBackUnchanged)
{
    dir.Write("resource.xrs$main.xrc", "made by this run");
    EXPECT_EQ(app.MakeInternalName("main.xrc", {"other", "resource.xrs$main.xrc"}), "resource.xrs$main.xrc");
    dir.Write("resource.xrs$000-main.xrc", "made by this run too");
    EXPECT_EQ(app.MakeInternalName("main.xrc", {"resource.xrs$000-main.xrc"}), "resource.xrs$000-main.xrc");
}

TEST_F(WorkFileTest, CounterGoesPast999)
{
    dir.Write("resource.xrs$a.xrc", "");
    for (int k = 0; k <= 999; ++k)
    {
        char name[64];
        std::snprintf(name, sizeof name, "resource.xrs$%03d-a.xrc", k);
        dir.Write(name, "");
    }
    EXPECT_EQ(app.MakeInternalName("a.xrc", {}), "resource.xrs$1000-a.xrc");
}

TEST_F(WorkFileTest, DirectoryDoesNotTakeTheName)
{
    ASSERT_EQ(mkdir((dir / "resource.xrs$a.xrc").c_str(), 0755), 0);
    EXPECT_EQ(app.MakeInternalName("a.xrc", {}), "resource.xrs$a.xrc");
}

TEST_F(WorkFileTest, LinkThatLeadsNowhereTakesTheName)
{
    // Writing the work file would create the link's target outside the output directory.
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "resource.xrs$a.xrc").c_str()), 0);
    EXPECT_EQ(app.MakeInternalName("a.xrc", {}), "resource.xrs$000-a.xrc");
}

TEST_F(WorkFileTest, RemoveWorkFilesDeletesOnlyListedFiles)
{
    dir.Write("resource.xrs$a.png", "work");
    dir.Write("resource.xrs$b.xrc", "work");
    dir.Write("resource.xrs$c.xrc", "not listed");
    ASSERT_EQ(mkdir((dir / "resource.xrs$d").c_str(), 0755), 0);

    app.RemoveWorkFiles({"resource.xrs$a.png", "resource.xrs$b.xrc", "resource.xrs$b.xrc", "resource.xrs$d",
                         "resource.xrs$missing"});

    EXPECT_FALSE(wxFileExists(dir / "resource.xrs$a.png"));
    EXPECT_FALSE(wxFileExists(dir / "resource.xrs$b.xrc"));
    EXPECT_EQ(dir.Read("resource.xrs$c.xrc"), "not listed");
    EXPECT_EQ(access((dir / "resource.xrs$d").c_str(), F_OK), 0) << "a directory is never removed";
}

// Runs WriteZipArchive from a directory of its own and reports where it left the process.
std::string DirectoryAfterZip(XmlResApp& app, const std::vector<std::string>& workFiles)
{
    TempDir start;
    const std::string saved = wxGetCwd();
    EXPECT_TRUE(wxSetWorkingDirectory(start.path));
    app.WriteZipArchive(workFiles);
    const std::string after = wxGetCwd();
    EXPECT_TRUE(wxSetWorkingDirectory(saved));
    EXPECT_EQ(after, start.path);
    return after;
}

TEST_F(WorkFileTest, ZipRunsInTheOutputDirectoryAndComesBack)
{
    dir.Write("resource.xrs$a.xrc", "<resource/>\n");
    DirectoryAfterZip(app, {"resource.xrs$a.xrc"});
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_TRUE(wxFileExists(dir / "resource.xrs"));
}

TEST_F(WorkFileTest, ZipThatFailsSetsTheExitCode)
{
    DirectoryAfterZip(app, {}); // nothing to pack
    EXPECT_EQ(app.exitCode, 1);
    EXPECT_FALSE(wxFileExists(dir / "resource.xrs"));
}

TEST_F(WorkFileTest, ZipThatCannotStartSetsTheExitCode)
{
    dir.Write("resource.xrs$a.xrc", "<resource/>\n");
    const std::string path = std::getenv("PATH");
    setenv("PATH", (dir / "no-such-directory").c_str(), 1);
    DirectoryAfterZip(app, {"resource.xrs$a.xrc"});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(app.exitCode, 1);
}

TEST(CollectStringsFromNode, NoNodeGivesNoText)
{
    XmlResApp app;
    EXPECT_TRUE(app.CollectStringsFromNode(nullptr).empty());
}

}
