/*
 * Checks how a window record gathers widgets from an XML tree and how records behave when copied.
 * WidgetsOf writes the XML to a file, loads it, collects from the children of the root and
 * flattens the result to strings, so that one comparison covers both content and order. The
 * copying test builds its records directly and needs no XML.
 */
#include "TempDir.h"
#include "WindowClassRecord.h"
#include "base/wxXmlDocument.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> WidgetsOf(const std::string& xml)
{
    TempDir dir;
    dir.Write("a.xrc", xml);
    wxXmlDocument doc;
    EXPECT_TRUE(doc.Load(dir / "a.xrc"));
    WindowClassRecord window;
    // Collecting starts below the root, so the window element itself is not listed among its own
    // widgets.
    window.CollectWidgets(doc.GetRoot()->GetChildren());
    std::vector<std::string> found;
    for (const WidgetRecord& widget : window.widgets)
        found.push_back(widget.widgetClass + " " + widget.widgetName);
    return found;
}

TEST(CollectWidgets, NamedElementsAtEveryDepthInDocumentOrder)
{
    EXPECT_EQ(WidgetsOf("<object class=\"wxDialog\" name=\"dlg\">"
                        "<object class=\"wxBoxSizer\">"
                        "<object class=\"sizeritem\"><object class=\"wxPanel\" name=\"outer\">"
                        "<object class=\"wxButton\" name=\"inner\"/></object></object>"
                        "</object>"
                        "<object class=\"wxTextCtrl\" name=\"last\"/></object>"),
        (std::vector<std::string> { "wxPanel outer", "wxButton inner", "wxTextCtrl last" }));
}

TEST(CollectWidgets, ElementsThatDoNotQualifyAreSearchedBelow)
{
    // An element counts only if its tag is object in lower case and it has both a class and a name
    // attribute, spelled that way. An empty name still counts, hence "F " with its trailing blank.
    EXPECT_EQ(WidgetsOf("<object class=\"wxDialog\" name=\"dlg\">"
                        "<object name=\"noClass\"><object class=\"A\" name=\"a\"/></object>"
                        "<object class=\"NoName\"><object class=\"B\" name=\"b\"/></object>"
                        "<Object class=\"C\" name=\"capital\"><object class=\"D\" name=\"d\"/></Object>"
                        "<object Class=\"E\" name=\"attributeCase\"/>"
                        "<sizer><object class=\"F\" name=\"\"/></sizer>"
                        "</object>"),
        (std::vector<std::string> { "A a", "B b", "D d", "F " }));
}

TEST(CollectWidgets, WindowWithoutNamedElementsGetsNoWidgets)
{
    EXPECT_TRUE(WidgetsOf("<object class=\"wxDialog\" name=\"dlg\"><title>t</title></object>").empty());
}

TEST(WindowClassRecordArray, CopiesAreDeep)
{
    WindowClassRecord window { "Dlg", "wxDialog", { { "wxButton", "ok" } } };
    WindowClassRecordArray windows;
    windows.push_back(window);
    // Changed after push_back: a widget list shared with the array would now show "changed" there.
    window.widgets[0].widgetName = "changed";
    WindowClassRecordArray copy = windows;
    copy[0].widgets.push_back({ "wxButton", "cancel" });
    EXPECT_EQ(windows[0].widgets.size(), 1u);
    EXPECT_EQ(windows[0].widgets[0].widgetName, "ok");
}

} // namespace
