#include "ClassHeaderWriter.h"

#include "WindowClassRecord.h"

#include <gtest/gtest.h>

namespace {

struct StemCase
{
    std::string outputFile, stem;
};

std::ostream& operator<<(std::ostream& out, const StemCase& c)
{
    return out << testing::PrintToString(c.outputFile);
}

class HeaderStemOf : public testing::TestWithParam<StemCase>
{
};

TEST_P(HeaderStemOf, OutputBaseNameWithoutItsExtension)
{
    EXPECT_EQ(HeaderStem(GetParam().outputFile), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(Paths, HeaderStemOf,
                         testing::Values(StemCase{"/work/resource.cpp", "resource"},
                                         StemCase{"/work/gen/resource", "resource"},
                                         StemCase{"/work/dir.d/resource", "resource"},
                                         StemCase{"/work/res.dlg.cpp", "res.dlg"},
                                         StemCase{"/work/a b%s.cxx", "a b%s"}));

TEST(ClassDeclaration, MembersLoadAndBinding)
{
    WindowClassRecord window;
    window.className = "MyDialog";
    window.baseClassName = "wxDialog";
    window.widgets = {{"wxButton", "okButton"}, {"wxTextCtrl", "name"}};
    EXPECT_EQ(ClassDeclaration(window), "class MyDialog : public wxDialog {\n"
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

TEST(ClassDeclaration, WindowWithoutNamedControls)
{
    WindowClassRecord window;
    window.className = "Frame";
    window.baseClassName = "wxFrame";
    EXPECT_EQ(ClassDeclaration(window), "class Frame : public wxFrame {\n"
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
