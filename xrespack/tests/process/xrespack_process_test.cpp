/*
 * Runs the built xrespack on a private copy of a fixture project and checks what it leaves behind:
 * exit status, messages, archive members, rewritten XML and the generated header. Archives are
 * read back through unzip, and rewritten documents are loaded again and compared node by node with
 * their originals. Each test gets its own directory, so archives and extra inputs made by one test
 * cannot reach another.
 */
#include "../unit/TempDir.h"
#include "FileReferences.h"
#include "ProcessRun.h"
#include "base/wxXmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// A copy of the fixture project to build in.
class ProjectTest : public ::testing::Test {
protected:
    // The target directory does not exist yet; the copy creates it, so the project's files land
    // directly in run.
    void SetUp() override
    {
        std::filesystem::copy(XRESPACK_FIXTURES "/project", run, std::filesystem::copy_options::recursive);
    }

    std::string Path(const std::string& name) const { return run + "/" + name; }

    // Must stay declared before run, whose initializer uses it: members are initialized in
    // declaration order.
    TempDir dir;
    const std::string run = dir / "run";
};

// Maps the reference text in main.xrc to the name expected in the archive: the archive name, a
// dollar sign, then the text with slashes made underscores. Thus img/open.png gives
// resource.xrs$img_open.png, while blanks and percent signs stay as they are.
const std::map<std::string, std::string> mainReferences = {
    { "img/open.png", "resource.xrs$img_open.png" },
    { "img/open sel.png", "resource.xrs$img_open sel.png" },
    { "img/open%focus.png", "resource.xrs$img_open%focus.png" },
    { "icons/logo.png", "resource.xrs$icons_logo.png" },
    { "docs/help page.html", "resource.xrs$docs_help page.html" },
    { "icons/app%20.ico", "resource.xrs$icons_app%20.ico" },
};

// Compares the rewritten tree with the original: the same nodes, the file
// references replaced by their work-file names and every other text unchanged.
int CompareRewritten(
    const wxXmlNode* original, const wxXmlNode* rewritten, const std::map<std::string, std::string>& references)
{
    // The number of replaced references is returned so that the caller can check it. Without it, a
    // RefersToFile that matched nothing would let an unchanged document pass.
    int rewrites = 0;
    // The condition uses "or" so that a sibling list that ends early still enters the body and is
    // reported there. The break then leaves before the step expression can follow a null pointer.
    for (; original != nullptr || rewritten != nullptr;
         original = original->GetNext(), rewritten = rewritten->GetNext()) {
        if (original == nullptr || rewritten == nullptr) {
            ADD_FAILURE() << "the trees differ in shape";
            break;
        }
        EXPECT_EQ(original->GetType(), rewritten->GetType());
        EXPECT_EQ(original->GetName(), rewritten->GetName());
        const wxXmlNode* parent = original->GetParent();
        // References are recognised by the element around the text, judged in the original tree.
        // Text and CDATA children each count as one reference.
        if (original->GetType() != wxXML_ELEMENT_NODE && parent != nullptr && RefersToFile(parent)) {
            // A reference absent from the map makes at() throw, which fails the test instead of
            // being skipped.
            EXPECT_EQ(rewritten->GetContent(), references.at(original->GetContent()));
            ++rewrites;
        } else
            EXPECT_EQ(rewritten->GetContent(), original->GetContent());
        const std::vector<wxXmlProperty>& attributes = rewritten->GetProperties();
        EXPECT_EQ(original->GetProperties().size(), attributes.size());
        // Bounded by both sizes, because a failed EXPECT_EQ on the sizes does not stop the
        // function.
        for (size_t i = 0; i < original->GetProperties().size() && i < attributes.size(); ++i) {
            EXPECT_EQ(original->GetProperties()[i].name, attributes[i].name);
            EXPECT_EQ(original->GetProperties()[i].value, attributes[i].value);
        }
        // An element without children passes two null lists, which adds 0.
        rewrites += CompareRewritten(original->GetChildren(), rewritten->GetChildren(), references);
    }
    return rewrites;
}

// Packs one document and checks the archive from both sides: the listed members with their bytes,
// then the document that refers to them.
TEST_F(ProjectTest, ArchiveHoldsEveryWorkFileWithItsBytes)
{
    const ProcessResult result = RunXrespack({ "main.xrc" }, run);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");

    const std::string archive = Path("resource.xrs");
    // Files come in order of first reference and the rewritten document comes last. Its name is
    // ./main.xrc with the slash made an underscore, hence ._main.xrc.
    EXPECT_EQ(ArchiveMembers(archive),
        (std::vector<std::string> { "resource.xrs$img_open.png", "resource.xrs$img_open sel.png",
            "resource.xrs$img_open%focus.png", "resource.xrs$icons_logo.png", "resource.xrs$docs_help page.html",
            "resource.xrs$icons_app%20.ico", "resource.xrs$._main.xrc" }));
    for (const auto& [reference, workFile] : mainReferences)
        EXPECT_EQ(ArchiveMember(archive, workFile), ReadFileBytes(Path(reference))) << reference;

    // Written beside run, not into it, so the project copy stays as xrespack left it.
    dir.Write("rewritten.xrc", ArchiveMember(archive, "resource.xrs$._main.xrc"));
    wxXmlDocument original, rewritten;
    ASSERT_TRUE(original.Load(Path("main.xrc")));
    ASSERT_TRUE(rewritten.Load(dir / "rewritten.xrc"));
    // Eight references are replaced although the map has six entries: repeated references share
    // one archive member.
    EXPECT_EQ(CompareRewritten(original.GetRoot(), rewritten.GetRoot(), mainReferences), 8);
}

// The input declares Latin-1, but names in the archive and texts in the trees are compared as
// UTF-8, where the letter in the picture's name takes the two bytes c3 a4.
TEST_F(ProjectTest, DeclaredLatin1IsRewrittenInUtf8AndReadsBackTheSame)
{
    const ProcessResult result = RunXrespack({ "latin1.xrc" }, run);
    ASSERT_EQ(result.status, 0) << result.err;

    const std::string archive = Path("resource.xrs");
    const std::string picture = "resource.xrs$img_\xc3\xa4 pic.png";
    EXPECT_EQ(ArchiveMembers(archive), (std::vector<std::string> { picture, "resource.xrs$._latin1.xrc" }));
    EXPECT_EQ(ArchiveMember(archive, picture), ReadFileBytes(Path("img/\xc3\xa4 pic.png")));

    dir.Write("rewritten.xrc", ArchiveMember(archive, "resource.xrs$._latin1.xrc"));
    wxXmlDocument original, rewritten;
    ASSERT_TRUE(original.Load(Path("latin1.xrc")));
    ASSERT_TRUE(rewritten.Load(dir / "rewritten.xrc"));
    EXPECT_EQ(CompareRewritten(original.GetRoot(), rewritten.GetRoot(), { { "img/\xc3\xa4 pic.png", picture } }), 1);
    const wxXmlNode* frame = rewritten.GetRoot()->GetChildren();
    // The literal is split because F is a hex digit: written in one piece, the escape \x9f would
    // swallow it. The same holds for the e in the next check.
    EXPECT_EQ(frame->GetPropVal("name", std::string()),
        "Gr\xc3\xbc\xc3\x9f"
        "Frame");
    EXPECT_EQ(frame->GetChildren()->GetChildren()->GetContent(),
        "Gr\xc3\xbc\xc3\x9f"
        "e _\xc3\xa4");
}

TEST_F(ProjectTest, NoWorkFileRemainsAfterSuccessOrFailure)
{
    // Taken before any run, as the listing that a failed run has to restore.
    std::vector<std::string> before = FilesBelow(run);

    // This run also leaves the archive that the failing run below has to remove.
    ASSERT_EQ(RunXrespack({ "main.xrc", "latin1.xrc" }, run).status, 0);
    std::vector<std::string> withArchive = before;
    withArchive.push_back("resource.xrs");
    // FilesBelow returns sorted names, so the added archive must be moved to its sorted place
    // before comparing.
    std::sort(withArchive.begin(), withArchive.end());
    EXPECT_EQ(FilesBelow(run), withArchive);

    // The broken input stops the packing; the old archive goes, the work files of the others too.
    const ProcessResult failed = RunXrespack({ "-v", "main.xrc", "broken.xrc", "latin1.xrc" }, run);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("processing ./latin1.xrc...\nadding     ./img/\xc3\xa4 pic.png...\n"), std::string::npos)
        << "the input after the broken one is still prepared";
    EXPECT_EQ(FilesBelow(run), before);
}

// Two resources in different directories use the same reference text for different files, along
// with absolute, drive-letter, backslash and blank-padded forms. The content of each small file
// tells where it was, so the archive shows which one was picked.
TEST_F(ProjectTest, ReferenceFormsAndWhereTheyAreCopiedFrom)
{
    std::filesystem::create_directories(Path("one"));
    std::filesystem::create_directories(Path("two"));
    dir.Write("run/one/pic.png", "from one");
    dir.Write("run/two/pic.png", "from two");
    dir.Write("run/two/ blank.png ", "blanks around");
    dir.Write("run/two/side.png", "side by side");
    // On a POSIX system a backslash is an ordinary file name character, so this creates one file
    // directly in run. The reference comes from one/a.xrc, which shows that a drive-letter form is
    // not looked up beside the resource.
    dir.Write("run/C:\\drive.png", "beside the working directory");
    dir.Write("run/one/img\\back.png", "beside the resource");
    const std::string absolute = Path("img/open.png");
    // pic.png is referenced twice here but must be packed once.
    dir.Write("run/one/a.xrc",
        "<resource><object class=\"wxFrame\" name=\"a\"><bitmap>pic.png</bitmap>"
        "<icon><bitmap>"
            + absolute
            + "</bitmap></icon>"
              "<bitmap>pic.png</bitmap><bitmap>C:\\drive.png</bitmap>"
              "<bitmap>img\\back.png</bitmap></object></resource>");
    // The url element holds a text node followed by a CDATA node, and each is a reference of its
    // own. The blanks around blank.png belong to the file name and must not be trimmed.
    dir.Write("run/two/b.xrc",
        "<resource><object class=\"wxFrame\" name=\"b\"><bitmap>pic.png</bitmap>"
        "<bitmap> blank.png </bitmap><url>side.png<![CDATA[pic.png]]></url>"
        "</object></resource>");

    const ProcessResult result = RunXrespack({ "one/a.xrc", "two/b.xrc" }, run);
    ASSERT_EQ(result.status, 0) << result.err;

    // An absolute path is flattened whole, leading slash included: /t/run/img/open.png would
    // become _t_run_img_open.png.
    std::string flatAbsolute = absolute;
    std::replace(flatAbsolute.begin(), flatAbsolute.end(), '/', '_');
    const std::string archive = Path("resource.xrs");
    // Each input contributes its new files and then itself. Colon and backslash also become
    // underscores, so C:\drive.png ends as C__drive.png. The second pic.png finds its plain name
    // taken by one/pic.png and gets the prefix 000-.
    EXPECT_EQ(ArchiveMembers(archive),
        (std::vector<std::string> { "resource.xrs$pic.png", "resource.xrs$" + flatAbsolute, "resource.xrs$C__drive.png",
            "resource.xrs$img_back.png", "resource.xrs$one_a.xrc", "resource.xrs$000-pic.png",
            "resource.xrs$ blank.png ", "resource.xrs$side.png", "resource.xrs$two_b.xrc" }));
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$pic.png"), "from one");
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$000-pic.png"), "from two")
        << "another file under the same reference text gets a name of its own";
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$" + flatAbsolute), ReadFileBytes(absolute));
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$C__drive.png"), "beside the working directory");
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$img_back.png"), "beside the resource");
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$ blank.png "), "blanks around");
    EXPECT_EQ(ArchiveMember(archive, "resource.xrs$side.png"), "side by side");
    // Both references to two/pic.png must carry the prefixed name, and the CDATA section must
    // survive as CDATA.
    const std::string rewritten = ArchiveMember(archive, "resource.xrs$two_b.xrc");
    EXPECT_NE(rewritten.find("<bitmap>resource.xrs$000-pic.png</bitmap>"), std::string::npos) << rewritten;
    EXPECT_NE(rewritten.find("resource.xrs$side.png<![CDATA[resource.xrs$000-pic.png]]>"), std::string::npos)
        << rewritten;
}

TEST_F(ProjectTest, HeaderRecordsFollowInputsAndTopLevelObjects)
{
    // Covers a named panel without children, a panel without a name whose button must not appear,
    // and a frame whose control gives its name before its class.
    dir.Write("run/second.xrc",
        "<resource><object class=\"wxPanel\" name=\"Second\"/>"
        "<object class=\"wxPanel\"><object class=\"wxButton\" name=\"orphan\"/></object>"
        "<object class=\"wxFrame\" name=\"Third\"><object name=\"deep\" class=\"wxGauge\"/>"
        "</object></resource>");
    const ProcessResult result = RunXrespack({ "-c", "-e", "main.xrc", "second.xrc" }, run);
    ASSERT_EQ(result.status, 0) << result.err;

    const std::string header = ReadFileBytes(Path("resource.h"));
    // Pieces of the header in the order they must appear. A class without named controls has just
    // an empty line between protected and private.
    const std::vector<std::string> inOrder
        = { "class MainDialog : public wxDialog {\nprotected:\n wxBitmapButton* openButton;\n"
            " wxButton* otherButton;\n wxStaticBitmap* logo;\n wxHtmlWindow* helpWindow;\n",
              "class appIcon : public wxIcon {\nprotected:\n\nprivate:",
              "class splash : public wxBitmap {\nprotected:\n\nprivate:",
              "class Second : public wxPanel {\nprotected:\n\nprivate:",
              "class Third : public wxFrame {\nprotected:\n wxGauge* deep;\n\nprivate:" };
    size_t at = 0;
    for (const std::string& part : inOrder) {
        // Each search starts where the last match ended, so a piece that is present but out of
        // order fails too.
        const size_t found = header.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << header;
        at = found + part.size();
    }
    EXPECT_EQ(header.find("orphan"), std::string::npos);
    // No other class may follow the last expected one.
    EXPECT_EQ(header.find("class ", at), std::string::npos);
}

// Writes to /dev/full fail for lack of space. Output to a stream is buffered, so the error may
// surface only when it is flushed at closing. With a stdoutPath given, result.out stays empty and
// the message is read from err.
TEST_F(ProjectTest, StringListToStandardOutputThatCannotBeWritten)
{
    const ProcessResult result = RunXrespack({ "-g", "main.xrc" }, run, "/dev/full");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Error: can't close file 'standard output'"), std::string::npos) << result.err;
}

} // namespace
