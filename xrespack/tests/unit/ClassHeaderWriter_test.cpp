/*
 * Checks the text that goes into a generated header: the stem taken from the output path, the
 * include guard made from a stem, and the class declaration for one window record. The first two
 * run over tables of cases, the last compares whole strings, so a changed blank or line end fails
 * as well.
 */
#include "ClassHeaderWriter.h"

#include "WindowClassRecord.h"
#include "XmlResApp.h"

#include <gtest/gtest.h>

namespace {

struct StemCase {
    std::string outputFile, stem;
};

// GoogleTest uses this operator to show a case by its path, quoted and escaped, in test listings
// and failure messages.
std::ostream& operator<<(std::ostream& out, const StemCase& c)
{
    return out << testing::PrintToString(c.outputFile);
}

class HeaderStemOf : public testing::TestWithParam<StemCase> { };

TEST_P(HeaderStemOf, OutputBaseNameWithoutItsExtension)
{
    XmlResApp app;
    app.outputFile = GetParam().outputFile;
    EXPECT_EQ(app.HeaderStem(), GetParam().stem);
}

// Only the last extension of the base name goes: res.dlg.cpp gives res.dlg. A dot in a directory
// name, as in dir.d, does not count.
INSTANTIATE_TEST_SUITE_P(Paths, HeaderStemOf,
    testing::Values(StemCase { "/work/resource.cpp", "resource" }, StemCase { "/work/gen/resource", "resource" },
        StemCase { "/work/dir.d/resource", "resource" }, StemCase { "/work/res.dlg.cpp", "res.dlg" },
        StemCase { "/work/a b%s.cxx", "a b%s" }));

struct GuardCase {
    std::string stem, guard;
};

std::ostream& operator<<(std::ostream& out, const GuardCase& c)
{
    return out << testing::PrintToString(c.stem);
}

class IncludeGuardOf : public testing::TestWithParam<GuardCase> { };

TEST_P(IncludeGuardOf, StemWithNonIdentifierCharactersMadeUnderscores)
{
    EXPECT_EQ(IncludeGuard(GetParam().stem), GetParam().guard);
}

// Replacement works byte by byte, with no merging: the two letters of two UTF-8 bytes each give
// four underscores. An empty stem leaves the fixed parts __ and _h__, which join to ___h__.
INSTANTIATE_TEST_SUITE_P(Stems, IncludeGuardOf,
    testing::Values(GuardCase { "resource", "__resource_h__" }, GuardCase { "My_Res2", "__My_Res2_h__" },
        GuardCase { "res.dlg", "__res_dlg_h__" }, GuardCase { "main-dialog", "__main_dialog_h__" },
        GuardCase { "main-frame", "__main_frame_h__" }, GuardCase { "a b\tc", "__a_b_c_h__" },
        GuardCase { "1st+(x)%s$", "__1st__x__s__h__" },
        GuardCase { "gr\xc3\xbc\xc3\x9f"
                    "e",
            "__gr____e_h__" },
        GuardCase { "", "___h__" }));

// The generated LoadObject call must precede the XRCCTRL lines, since the controls they look up
// are made by loading.
TEST(ClassDeclaration, MembersLoadAndBinding)
{
    WindowClassRecord window;
    window.className = "MyDialog";
    window.baseClassName = "wxDialog";
    // Each pair is class, then name. It yields both a pointer member and an XRCCTRL line, in the
    // order given here.
    window.widgets = { { "wxButton", "okButton" }, { "wxTextCtrl", "name" } };
    EXPECT_EQ(ClassDeclaration(window),
        "class MyDialog : public wxDialog {\n"
        "protected:\n"
        " wxButton* okButton;\n"
        " wxTextCtrl* name;\n"
        "\n"
        "private:\n"
        " void InitWidgetsFromXRC(){\n"
        "  wxXmlResource::Get()->LoadObject(this,NULL,\"MyDialog\",\"wxDialog\");\n"
        "  okButton = XRCCTRL(*this,\"okButton\",wxButton);\n"
        "  name = XRCCTRL(*this,\"name\",wxTextCtrl);\n"
        " }\n"
        "public:\n"
        "MyDialog(){\n"
        "  InitWidgetsFromXRC();\n"
        " }\n"
        "};\n");
}

// Without widgets the member list and the lookups vanish, but the window is still loaded and the
// constructor still calls InitWidgetsFromXRC.
TEST(ClassDeclaration, WindowWithoutNamedControls)
{
    WindowClassRecord window;
    window.className = "Frame";
    window.baseClassName = "wxFrame";
    EXPECT_EQ(ClassDeclaration(window),
        "class Frame : public wxFrame {\n"
        "protected:\n"
        "\n"
        "private:\n"
        " void InitWidgetsFromXRC(){\n"
        "  wxXmlResource::Get()->LoadObject(this,NULL,\"Frame\",\"wxFrame\");\n"
        " }\n"
        "public:\n"
        "Frame(){\n"
        "  InitWidgetsFromXRC();\n"
        " }\n"
        "};\n");
}

} // namespace
