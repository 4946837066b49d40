/*
 * Checks which XML elements name a file and which references count as absolute. The sample
 * document carries its own answers: each element under test has an "expect" attribute, and Check
 * walks the loaded tree and compares it with RefersToFile. The absolute references are a plain
 * table of strings.
 */
#include "FileReferences.h"
#include "TempDir.h"
#include "base/wxXmlDocument.h"

#include <gtest/gtest.h>

namespace {

// Checks every element that carries an "expect" attribute; returns how many there were.
int Check(const wxXmlNode* node)
{
    int checked = 0;
    for (; node != nullptr; node = node->GetNext()) {
        std::string expected;
        // Elements without the attribute are not judged, but their children are still visited
        // below.
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetPropVal("expect", &expected)) {
            EXPECT_EQ(RefersToFile(node), expected == "file") << node->GetName() << " " << expected;
            ++checked;
        }
        checked += Check(node->GetChildren());
    }
    return checked;
}

// A bitmap or url element counts at any depth, while focus and selected count only inside an
// object of class wxBitmapButton. Element and class names are compared with case, and an object
// counts by its exact class, so wxIconBundle is not taken for wxIcon.
TEST(RefersToFile, ElementsThatHoldFileNames)
{
    TempDir dir;
    dir.Write("a.xrc", R"(<resource>
  <object class="wxBitmapButton" name="b">
    <bitmap expect="file">a.png</bitmap>
    <focus expect="file">f.png</focus><disabled expect="file">d.png</disabled>
    <selected expect="file">s.png</selected>
    <label expect="no">a.png</label>
  </object>
  <object class="wxButton" name="plain">
    <focus expect="no">f.png</focus><selected expect="no">s.png</selected>
    <Bitmap expect="no">a.png</Bitmap>
  </object>
  <object class="wxbitmapbutton"><focus expect="no">f.png</focus></object>
  <deep><deeper><bitmap expect="file">x.png</bitmap><url expect="file">help.html</url></deeper></deep>
  <object class="wxBitmap" expect="file">b.png</object>
  <object class="wxIcon" expect="file">i.ico</object>
  <object class="wxIconBundle" expect="no">i.ico</object>
  <object expect="no">x</object>
  <focus expect="no">top.png</focus>
</resource>
)");
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(dir / "a.xrc"));
    // The total guards against a walk that misses elements and so passes without checking them. It
    // must change with each "expect" added or removed.
    EXPECT_EQ(Check(doc.GetRoot()), 16);
}

struct AbsoluteCase {
    const char* reference;
    bool absolute;
};

std::ostream& operator<<(std::ostream& out, const AbsoluteCase& c)
{
    return out << testing::PrintToString(std::string(c.reference));
}

class IsAbsoluteReferenceTest : public ::testing::TestWithParam<AbsoluteCase> { };

TEST_P(IsAbsoluteReferenceTest, Classifies)
{
    EXPECT_EQ(IsAbsoluteReference(GetParam().reference), GetParam().absolute) << GetParam().reference;
}

// A leading slash or backslash, or a letter followed by a colon, makes a reference absolute, even
// in "c:a.png" where no slash follows. A leading blank or a digit before the colon does not.
INSTANTIATE_TEST_SUITE_P(Table, IsAbsoluteReferenceTest,
    ::testing::Values(AbsoluteCase { "/img/a.png", true }, AbsoluteCase { "\\img\\a.png", true },
        AbsoluteCase { "C:\\img\\a.png", true }, AbsoluteCase { "c:a.png", true }, AbsoluteCase { "img\\a.png", false },
        AbsoluteCase { "img/a.png", false }, AbsoluteCase { " /a.png", false }, AbsoluteCase { "1:a.png", false },
        AbsoluteCase { "", false }, AbsoluteCase { "C", false }));

} // namespace
