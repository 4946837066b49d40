/*
 * Checks how the application names, makes, reuses and removes its work files, and how it packs
 * them with zip. The fixture points the application at a fresh directory, and Make stands for one
 * source being copied: it asks for a name and fills the file only if one was opened. The
 * application remembers between calls which source got which name and which files it made, so the
 * order of calls within a test matters. Failures are checked through the exit code and the log
 * rather than through return values.
 */
#include "TempDir.h"
#include "XmlResApp.h"
#include "base/FileFunctions.h"
#include "base/wxFile.h"
#include "base/wxXmlDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// An application whose output file lies in a fresh directory.
class WorkFileTest : public ::testing::Test {
protected:
    void SetUp() override { UseOutput("resource.xrs"); }

    void UseOutput(const std::string& name)
    {
        app.outputFile = dir / name;
        app.outputDir = dir.path;
    }

    // The work file made for a copy of the source at sourcePath, holding
    // bytes when it is new.
    std::string Make(const std::string& name, const std::string& sourcePath, const std::string& bytes = "made")
    {
        wxFile file;
        // The name alone does not tell whether the work file is new. An open file does: for a
        // source that already has its copy the name is returned with file left closed, and nothing
        // is written.
        const std::string workFile = app.MakeInternalName(name, WorkFileSource::Of(sourcePath, false), &file);
        if (file.IsOpened()) {
            EXPECT_TRUE(file.Write(bytes.data(), bytes.size()));
            // Closed here so that a test can read the bytes back as soon as it has the name.
            EXPECT_TRUE(file.Close());
        }
        return workFile;
    }

    TempDir dir;
    XmlResApp app;
};

struct NameCase {
    const char* output;
    const char* name;
    const char* workFile;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << testing::PrintToString(std::string(c.name));
}

class MakeInternalNameTest : public WorkFileTest, public ::testing::WithParamInterface<NameCase> { };

TEST_P(MakeInternalNameTest, JoinsOutputNameAndFlattenedPath)
{
    // Replaces the output file chosen by SetUp, since the names start with it.
    UseOutput(GetParam().output);
    EXPECT_EQ(Make(GetParam().name, dir / "source"), GetParam().workFile);
    EXPECT_EQ(dir.Read(GetParam().workFile), "made");
}

// Slashes, backslashes, colons, asterisks and question marks each become one underscore, so
// C:\src\menu.xrc gives C__src_menu.xrc with two after the C. Dots, blanks, percent and dollar
// signs stay as they are, at the ends of the name too. Directories in the name are kept in
// flattened form, not dropped.
INSTANTIATE_TEST_SUITE_P(Table, MakeInternalNameTest,
    ::testing::Values(NameCase { "resource.cpp", "dialogs\\main.xrc", "resource.cpp$dialogs_main.xrc" },
        NameCase { "resource.cpp", "C:\\src\\menu.xrc", "resource.cpp$C__src_menu.xrc" },
        NameCase { "resource.cpp", "icons/open.png", "resource.cpp$icons_open.png" },
        NameCase { "resource.xrs", "./main.xrc", "resource.xrs$._main.xrc" },
        NameCase { "resource.xrs", "a*b?c:d", "resource.xrs$a_b_c_d" },
        NameCase { "resource.xrs", "my dir/100% $sure.xrc", "resource.xrs$my dir_100% $sure.xrc" },
        NameCase { "resource.xrs", " spaced.png ", "resource.xrs$ spaced.png " },
        NameCase { "res", "main.xrc", "res$main.xrc" },
        NameCase { "res.dlg.cpp", "/abs/pic.png", "res.dlg.cpp$_abs_pic.png" }));

TEST_F(WorkFileTest, EveryEntryThatIsThereTakesItsName)
{
    // A link that leads nowhere would create its target outside the output
    // directory, one that leads to a file would overwrite it.
    dir.Write("victim", "not ours");
    // The plain name and the counters 000 to 002 are taken by a file, a directory, a link to
    // nowhere and a link to a file. The first free name is therefore the one with 003.
    dir.Write("resource.xrs$main.xrc", "first");
    ASSERT_EQ(mkdir((dir / "resource.xrs$000-main.xrc").c_str(), 0755), 0);
    // A check that follows links would find nothing here and call the name free.
    ASSERT_EQ(symlink((dir / "elsewhere").c_str(), (dir / "resource.xrs$001-main.xrc").c_str()), 0);
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "resource.xrs$002-main.xrc").c_str()), 0);
    EXPECT_EQ(Make("main.xrc", dir / "source"), "resource.xrs$003-main.xrc");
    EXPECT_EQ(dir.Read("resource.xrs$main.xrc"), "first");
    EXPECT_EQ(dir.Read("victim"), "not ours");
    EXPECT_FALSE(EntryExists(dir / "elsewhere"));
}

TEST_F(WorkFileTest, CounterGoesPast999)
{
    // The plain name has to be taken as well, or it would be chosen before any counter is tried.
    dir.Write("resource.xrs$a.xrc", "");
    for (int k = 0; k <= 999; ++k) {
        char name[64];
        // Three digits are the least width, not a limit: 7 gives 007, and the number after 999 is
        // written as 1000.
        std::snprintf(name, sizeof name, "resource.xrs$%03d-a.xrc", k);
        dir.Write(name, "");
    }
    EXPECT_EQ(Make("a.xrc", dir / "source"), "resource.xrs$1000-a.xrc");
}

TEST_F(WorkFileTest, NameIsSharedOnlyByTheSameSourceFile)
{
    std::filesystem::create_directories(dir / "one");
    std::filesystem::create_directories(dir / "two");
    dir.Write("one/logo.png", "image one");
    dir.Write("two/logo.png", "image two");
    // A relative target is resolved from the directory of the link, so this leads to one/logo.png
    // inside dir.
    ASSERT_EQ(symlink("one/logo.png", (dir / "link.png").c_str()), 0);

    EXPECT_EQ(Make("logo.png", dir / "one/logo.png", "image one"), "resource.xrs$logo.png");
    EXPECT_EQ(Make("logo.png", dir / "two/logo.png", "image two"), "resource.xrs$000-logo.png");
    // The bytes "opened again" must not reach the disk. The reads below would show them if a known
    // source had its work file opened a second time.
    EXPECT_EQ(Make("logo.png", dir / "link.png", "opened again"), "resource.xrs$logo.png")
        << "a link names the same file";
    EXPECT_EQ(Make("logo.png", dir / "two/logo.png", "opened again"), "resource.xrs$000-logo.png");
    EXPECT_EQ(dir.Read("resource.xrs$logo.png"), "image one");
    EXPECT_EQ(dir.Read("resource.xrs$000-logo.png"), "image two");

    wxFile file;
    // With true the source counts as rewritten, so its text may differ from the file and the copy
    // named resource.xrs$logo.png cannot serve for it. That name and 000 are taken, which leaves
    // 001.
    EXPECT_EQ(app.MakeInternalName("logo.png", WorkFileSource::Of(dir / "one/logo.png", true), &file),
        "resource.xrs$001-logo.png")
        << "a rewritten document is not the copy of its file";
}

TEST_F(WorkFileTest, ReferenceMetAgainIsNotWrittenThroughALinkPlantedMeanwhile)
{
    dir.Write("pic.png", "picture");
    dir.Write("victim", "not ours");
    wxXmlDocument doc;
    dir.Write("a.xrc", "<resource><bitmap>pic.png</bitmap></resource>");
    ASSERT_TRUE(doc.Load(dir / "a.xrc"));
    std::vector<std::string> workFiles;
    // The first meeting copies pic.png and adds the work file to the list.
    app.CopyReferencedFiles(doc.GetRoot(), workFiles, dir.path);
    ASSERT_EQ(workFiles, std::vector<std::string> { "resource.xrs$pic.png" });

    // The work file gives way to a link of the same name. If the second call opened that name for
    // writing, the bytes would land in victim.
    ASSERT_TRUE(std::filesystem::remove(dir / "resource.xrs$pic.png"));
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "resource.xrs$pic.png").c_str()), 0);
    wxXmlDocument again;
    // Loaded afresh, so that the second call starts from the reference to pic.png as it stands in
    // the file.
    ASSERT_TRUE(again.Load(dir / "a.xrc"));
    app.CopyReferencedFiles(again.GetRoot(), workFiles, dir.path);
    // The name is still listed once, although the reference was met twice.
    EXPECT_EQ(workFiles, std::vector<std::string> { "resource.xrs$pic.png" });
    EXPECT_EQ(dir.Read("victim"), "not ours");
    EXPECT_EQ(app.exitCode, 0);

    app.RemoveWorkFiles(workFiles);
    EXPECT_EQ(dir.Read("victim"), "not ours") << "removing a link never touches its target";
}

TEST_F(WorkFileTest, RemoveWorkFilesDeletesOnlyWhatTheRunMade)
{
    // Takes the plain name before the run asks for it, so the copy made for c.xrc has to move on
    // to 000.
    dir.Write("resource.xrs$c.xrc", "not the run's");
    const std::string a = Make("a.png", dir / "a.png");
    const std::string b = Make("b.xrc", dir / "b.xrc");
    const std::string c = Make("c.xrc", dir / "c.xrc");
    ASSERT_EQ(c, "resource.xrs$000-c.xrc");

    // The list holds b twice, a file that the run did not make and a name with no file. Being
    // listed is not enough to be deleted, and an entry that is already gone does not stop the
    // rest.
    app.RemoveWorkFiles({ a, b, b, "resource.xrs$c.xrc", c, "resource.xrs$missing" });

    // The source paths given to Make were never created, so the foreign file must be all that is
    // left.
    EXPECT_EQ(dir.Names(), std::vector<std::string> { "resource.xrs$c.xrc" });
    EXPECT_EQ(dir.Read("resource.xrs$c.xrc"), "not the run's");
}

TEST_F(WorkFileTest, WorkFileThatCannotBeMadeIsAnError)
{
    app.outputDir = dir / "missing";
    testing::internal::CaptureStderr();
    // The name is returned even though no file could be opened. The caller learns of the failure
    // from the exit code and the log.
    EXPECT_EQ(Make("a.png", dir / "a.png"), "resource.xrs$a.png");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.exitCode, 1);
    EXPECT_NE(
        log.find("Error: can't open file '" + dir / "missing/resource.xrs$a.png" + "' (error 2: "), std::string::npos)
        << log;
}

// Runs WriteZipArchive from a directory of its own and reports where it left the process.
std::string DirectoryAfterZip(XmlResApp& app, const std::vector<std::string>& workFiles)
{
    // A directory other than the output directory, so that a missing change back shows up as a
    // different path.
    TempDir start;
    const std::string saved = wxGetCwd();
    EXPECT_TRUE(wxSetWorkingDirectory(start.path));
    app.WriteZipArchive(workFiles);
    const std::string after = wxGetCwd();
    // Leaves start before it goes out of scope, so that later tests do not run from a directory of
    // this one.
    EXPECT_TRUE(wxSetWorkingDirectory(saved));
    EXPECT_EQ(after, start.path);
    return after;
}

TEST_F(WorkFileTest, ZipRunsInTheOutputDirectoryAndComesBack)
{
    dir.Write("resource.xrs$a.xrc", "<resource/>\n");
    // The work file is passed by its bare name, which zip can find only when it runs in the output
    // directory.
    DirectoryAfterZip(app, { "resource.xrs$a.xrc" });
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
    // Copied into a string before setenv, because changing the variable may invalidate the pointer
    // from getenv.
    const std::string path = std::getenv("PATH");
    // With a search path that leads nowhere the zip program is not found. This differs from the
    // test above, where it starts and then fails.
    setenv("PATH", (dir / "no-such-directory").c_str(), 1);
    DirectoryAfterZip(app, { "resource.xrs$a.xrc" });
    // Put back before the checks, since the variable belongs to the whole process and later tests
    // start programs too.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(app.exitCode, 1);
}

TEST(CollectStringsFromNode, NoNodeGivesNoText)
{
    XmlResApp app;
    EXPECT_TRUE(app.CollectStringsFromNode(nullptr).empty());
}

} // namespace
