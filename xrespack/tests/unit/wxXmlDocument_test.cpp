/*
 * Checks loading, inspecting and saving of XML documents. The fixture writes bytes to a file,
 * loads it into doc and turns the resulting tree into a short text that tests compare; the log
 * goes back to the caller or has to be empty. Derived fixtures run the same steps over tables of
 * encodings and of broken inputs. Other tests save the tree and load it again, since equal
 * pictures mean that nothing was lost on the way.
 */
#include "base/wxXmlDocument.h"

#include "FileSizeLimit.h"
#include "StderrOf.h"
#include "TempDir.h"
#include "base/wxFile.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace {

// A compact picture of a tree: element(name attr="value" ...)[children],
// text "...", cdata {...}.
std::string Dump(const wxXmlNode* node)
{
    std::string out;
    // Walks the siblings from the given node on and calls itself for the children, so a null node,
    // as for an element without children, gives an empty text.
    for (; node != nullptr; node = node->GetNext()) {
        switch (node->GetType()) {
        case wxXML_TEXT_NODE:
            out += "\"" + node->GetContent() + "\"";
            break;
        case wxXML_CDATA_SECTION_NODE:
            out += "{" + node->GetContent() + "}";
            break;
        case wxXML_ELEMENT_NODE:
            out += node->GetName() + "(";
            for (const wxXmlProperty& property : node->GetProperties())
                out += " " + property.name + "=" + property.value;
            out += ")[" + Dump(node->GetChildren()) + "]";
            break;
        }
    }
    return out;
}

// Saved as a build saves a work file: into a file made for it.
bool SaveAs(const wxXmlDocument& doc, const std::string& path)
{
    // Create refuses a name that is taken, and some tests save to the same path again and again.
    // That there may be no file to remove does not matter.
    std::remove(path.c_str());
    wxFile file;
    return file.Create(path) && doc.Save(file);
}

class XmlDocument : public testing::Test {
protected:
    // Loads bytes as a file; the tree dump or "failed" and what was logged.
    std::string Load(const std::string& bytes, std::string* log = nullptr)
    {
        dir.Write("in.xrc", bytes);
        testing::internal::CaptureStderr();
        bool loaded = doc.Load(dir / "in.xrc", "UTF-8");
        std::string errors = testing::internal::GetCapturedStderr();
        // A caller that passes no log expects a silent load, so any message then fails the test.
        if (log != nullptr)
            *log = errors;
        else
            EXPECT_EQ(errors, "");
        // Holds for each load: success comes with a root, failure without one.
        EXPECT_EQ(loaded, doc.GetRoot() != nullptr);
        return loaded ? Dump(doc.GetRoot()) : "failed";
    }

    TempDir dir;
    // Has no root until the first Load, and each further Load replaces what it held.
    wxXmlDocument doc;
};

TEST_F(XmlDocument, KeepsElementsAttributesTextAndCdataInOrder)
{
    // The comment, the processing instruction and the blanks between elements leave no nodes,
    // attributes keep their written order, and a CDATA section stays apart from the text on either
    // side of it.
    EXPECT_EQ(Load("<?xml version=\"1.0\"?>\n<!-- comment -->\n"
                   "<resource version=\"2.3.0.1\" b='2' a=\"1\">\n"
                   "  <object class=\"wxDialog\" name=\"dlg\">\n"
                   "    <title>Hello &amp; &lt;you&gt; &#x41;</title>\n"
                   "    <bitmap>a.png<![CDATA[b <&> .png]]>c.png</bitmap>\n"
                   "    <?pi data?><empty/>\n"
                   "  </object>\n"
                   "</resource>\n"),
        "resource( version=2.3.0.1 b=2 a=1)[object( class=wxDialog name=dlg)["
        "title()[\"Hello & <you> A\"]bitmap()[\"a.png\"{b <&> .png}\"c.png\"]empty()[]]]");
}

TEST_F(XmlDocument, DropsWhitespaceOnlyTextButKeepsTextAroundIt)
{
    // Blanks alone are dropped only as plain text: the CDATA section with a single space stays,
    // and text that has other characters keeps its blanks and line breaks.
    EXPECT_EQ(Load("<a> \t\r\n <b>\n  padded text \n</b><c><![CDATA[ ]]></c>\n</a>"),
        "a()[b()[\"\n  padded text \n\"]c()[{ }]]");
}

TEST_F(XmlDocument, AttributesWithDefaults)
{
    ASSERT_EQ(Load("<a class=\"wxButton\" name=\"\"/>"), "a( class=wxButton name=)[]");
    const wxXmlNode* root = doc.GetRoot();
    std::string value = "untouched";
    EXPECT_TRUE(root->GetPropVal("class", &value));
    EXPECT_EQ(value, "wxButton");
    // A missing attribute leaves the value alone, so it still holds the result of the call before.
    EXPECT_FALSE(root->GetPropVal("missing", &value));
    EXPECT_EQ(value, "wxButton");
    EXPECT_EQ(root->GetPropVal("missing", "default"), "default");
    // An attribute that is present but empty counts as present, so the default is not used.
    EXPECT_EQ(root->GetPropVal("name", "default"), "");
}

struct EncodingCase {
    std::string declaration;
    std::string bytes;
    std::string utf8;
};

std::ostream& operator<<(std::ostream& out, const EncodingCase& c)
{
    return out << c.declaration;
}

// Takes the parameter from WithParamInterface because TestWithParam would bring in testing::Test a
// second time, next to the one from XmlDocument.
class DeclaredEncoding : public XmlDocument, public testing::WithParamInterface<EncodingCase> { };

TEST_P(DeclaredEncoding, TextsArriveInUtf8)
{
    const EncodingCase& c = GetParam();
    // The same bytes stand in an attribute and in a text, so both ways through the parser are
    // converted.
    EXPECT_EQ(
        Load("<?xml version=\"1.0\" encoding=\"" + c.declaration + "\"?><l a=\"" + c.bytes + "\">" + c.bytes + "</l>"),
        "l( a=" + c.utf8 + ")[\"" + c.utf8 + "\"]");
}

// The expected texts are UTF-8 bytes: 0x80 in windows-1252 is the euro sign, U+20AC, and arrives
// as e2 82 ac. The GB18030 literals are broken up because a digit right after a hex escape would
// be read as part of it.
INSTANTIATE_TEST_SUITE_P(Sets, DeclaredEncoding,
    testing::Values(EncodingCase { "UTF-8", "\xc3\xa4", "\xc3\xa4" },
        EncodingCase { "ISO-8859-1", "\xe4\xff", "\xc3\xa4\xc3\xbf" },
        EncodingCase { "windows-1252", "\x80\xe4", "\xe2\x82\xac\xc3\xa4" },
        EncodingCase { "windows-1251", "\xc0", "\xd0\x90" }, EncodingCase { "ISO-8859-15", "\xa4", "\xe2\x82\xac" },
        // 0x5C, a backslash on its own, as the second byte of a
        // character; in ISO-2022-JP "<" stands in one.
        EncodingCase { "Shift_JIS", "\x93\xfa\x96{\x8c\xea \x95\\\x83\\",
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe8\xa1\xa8\xe3\x82\xbd" },
        EncodingCase { "euc-jp", "\xc6\xfc\xcb\xdc\xb8\xec \xc9\xbd\xa5\xbd",
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe8\xa1\xa8\xe3\x82\xbd" },
        EncodingCase {
            "ISO-2022-JP", "\x1b$BF|K\\8l\x1b(B \x1b$B<7\x1b(B", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe4\xb8\x83" },
        EncodingCase { "GB18030",
            "\xd6\xd0\xce\xc4 \x95"
            "2\x83"
            "7\xa2\xe3",
            "\xe4\xb8\xad\xe6\x96\x87 \xf0\xa0\x80\x8b\xe2\x82\xac" },
        EncodingCase { "Big5", "\xa4\xa4\xa4\xe5 \xb3\\\xa5\\", "\xe4\xb8\xad\xe6\x96\x87 \xe8\xa8\xb1\xe5\x8a\x9f" }));

TEST_F(XmlDocument, ForeignEncodingAfterUtf8ByteOrderMark)
{
    // The declaration wins over the byte order mark: 0x80 alone is not valid UTF-8, yet it loads
    // as the euro sign.
    EXPECT_EQ(
        Load("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"windows-1252\"?><l>\x80</l>"), "l()[\"\xe2\x82\xac\"]");
    EXPECT_EQ(
        Load("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><l>\x93\xfa</l>"), "l()[\"\xe6\x97\xa5\"]");
}

std::string Repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct BrokenCase {
    std::string bytes;
    // Becomes part of a regular expression, so parentheses and the like have to be escaped.
    std::string reason;
    // Counted from 1, the line at which the error is reported.
    int line;
};

std::ostream& operator<<(std::ostream& out, const BrokenCase& c)
{
    // Gives only the size of the input, as some inputs hold a null byte or thousands of tags.
    return out << testing::PrintToString(c.reason) << " at line " << c.line << " of " << c.bytes.size() << " bytes";
}

class BrokenDocument : public XmlDocument, public testing::WithParamInterface<BrokenCase> { };

TEST_P(BrokenDocument, ErrorNamesReasonLineAndFile)
{
    std::string log;
    EXPECT_EQ(Load(GetParam().bytes, &log), "failed");
    EXPECT_EQ(doc.GetRoot(), nullptr);
    // The expression has to match the whole log, so a second message would fail the test as well.
    EXPECT_TRUE(std::regex_match(log,
        std::regex("\\d\\d:\\d\\d:\\d\\d: Error: XML parsing error: '" + GetParam().reason + "' at line "
            + std::to_string(GetParam().line) + " in file '" + dir.path + "/in.xrc'\n")))
        << log;
}

// The input with the null byte passes its length, 3 + 1 + 4 = 8, because a plain literal would end
// at that byte. The 2001 open tags are one more than the depth that still loads in a later test.
INSTANTIATE_TEST_SUITE_P(Inputs, BrokenDocument,
    testing::Values(BrokenCase { "", "no element found", 1 }, BrokenCase { "<a>\n<b>\n</a>", "mismatched tag", 3 },
        BrokenCase { "<a>\n\n", "no element found", 3 }, BrokenCase { "<a></a><b/>", "junk after document element", 1 },
        BrokenCase { "<a>&undefined;</a>", "undefined entity", 1 },
        BrokenCase { std::string("<a>\0</a>", 8), "not well-formed \\(invalid token\\)", 1 },
        BrokenCase { Repeated("<a>", 2001), "elements nested too deeply", 1 }));

const std::string shiftJis = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";

INSTANTIATE_TEST_SUITE_P(Encodings, BrokenDocument,
    testing::Values(
        BrokenCase { "<?xml version=\"1.0\" encoding=\"no-such-set\"?><a/>", "unknown encoding \"no-such-set\"", 1 },
        BrokenCase { "<?xml version=\"1.0\"\n\nencoding=\"x-none\"?><a/>", "unknown encoding \"x-none\"", 3 },
        // 0x81 has no character in windows-1252.
        BrokenCase { "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x81</a>",
            "bytes not valid in the encoding \"windows-1252\"", 1 },
        BrokenCase { shiftJis + "<a>\x93\xfa\x96{\n\x8c\xea\r\n\x95\\\r\x80</a>",
            "bytes not valid in the encoding \"Shift_JIS\"", 5 },
        // A character cut off by the end of the file.
        BrokenCase { "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<a>\xc6\xfc\n</a>\n\xc6",
            "bytes not valid in the encoding \"EUC-JP\"", 4 },
        BrokenCase { shiftJis + "<a>\x93\xfa\n\x96{\r\n\r<b>\x8c\xea</c>\n</a>", "mismatched tag", 5 },
        BrokenCase {
            "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n<a>\x1b$B<7\n\x1b(B<b>\n</a>", "mismatched tag", 4 },
        BrokenCase { "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n<a>\n\x95"
                     "2\x83"
                     "7</a>\n<b/>",
            "junk after document element", 4 },
        // The decoder holds a letter back for the points that may follow it;
        // the last one still counts.
        BrokenCase { "<?xml version=\"1.0\" encoding=\"windows-1255\"?><a/>\xe0", "junk after document element", 1 },
        // Read as UCS-2 (44 bytes, 22 characters) the declaration is no longer one.
        BrokenCase { "<?xml version=\"1.0\" encoding=\"UCS-2\"?><a/>\n\n",
            "encoding specified in XML declaration is incorrect", 1 }));

// Never read, whatever they name: the system ids here name the document itself, which exists.
INSTANTIATE_TEST_SUITE_P(OutsideTheDocument, BrokenDocument,
    testing::Values(BrokenCase { "<!DOCTYPE r [\n<!ENTITY x SYSTEM \"file:in.xrc\">\n]>\n"
                                 "<r><object><label>a&x;b</label></object></r>",
                        "external entity \"x\" is never read", 4 },
        BrokenCase { "<!DOCTYPE r [<!ENTITY pic PUBLIC \"-//x//pic\" \"in.xrc\">]>\n"
                     "<r>\n<bitmap>&pic;</bitmap></r>",
            "external entity \"pic\" is never read", 3 },
        // Inside an internal entity, which the context also names.
        BrokenCase { "<!DOCTYPE r [<!ENTITY x SYSTEM \"in.xrc\"><!ENTITY y \"(&x;)\">]>\n"
                     "<r><label>&y;</label></r>",
            "external entity \"x\" is never read", 2 },
        BrokenCase { "<!DOCTYPE r SYSTEM \"in.xrc\">\n<r><label>&y;</label></r>",
            "external DTD subsets and parameter entities are never read", 1 },
        BrokenCase { "<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE r PUBLIC \"-//x//r\"\n"
                     "\"in.xrc\" []>\n<r/>",
            "external DTD subsets and parameter entities are never read", 3 },
        BrokenCase { "<!DOCTYPE r [\n<!ENTITY % p SYSTEM \"in.xrc\">\n%p;\n]>\n<r/>",
            "external DTD subsets and parameter entities are never read", 3 },
        // Declarations after an unread parameter entity are passed over.
        BrokenCase { "<!DOCTYPE r [<!ENTITY % p \"\">\n%p;<!ENTITY y \"text\">]>\n<r a=\"&y;\"/>",
            "external DTD subsets and parameter entities are never read", 2 },
        BrokenCase { "<!DOCTYPE r [<!ENTITY x SYSTEM \"in.xrc\">]>\n<r a=\"&x;\"/>",
            "reference to external entity in attribute", 2 }));

TEST_F(XmlDocument, EntityExpansionBombIsRefused)
{
    std::string bytes = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e0 \"lol\">\n";
    // Each entity names the one before it ten times, so e9 stands for 10^9 copies of "lol", about
    // 3 GB from a file of less than a kilobyte. The parser has to give up long before that.
    for (int level = 1; level < 10; ++level)
        bytes += "<!ENTITY e" + std::to_string(level) + " \"" + Repeated("&e" + std::to_string(level - 1) + ";", 10)
            + "\">\n";
    bytes += "]>\n<r><label>&e9;</label></r>\n";
    std::string log;
    EXPECT_EQ(Load(bytes, &log), "failed");
    // Only the start of the reason is compared; the rest of the message is left open.
    EXPECT_NE(log.find("XML parsing error: 'limit on input amplification factor"), std::string::npos) << log;
}

TEST_F(XmlDocument, ExternalEntitiesAreNeverRead)
{
    // A file that exists and has known content, so that reading it would show: the load must fail
    // and the content must not turn up in the log.
    dir.Write("secret", "SECRET");
    std::string log;
    EXPECT_EQ(Load("<!DOCTYPE r [<!ENTITY x SYSTEM \"" + dir.path + "/secret\">]>\n<r><label>a&x;b</label></r>", &log),
        "failed");
    EXPECT_NE(log.find("external entity \"x\" is never read"), std::string::npos) << log;
    EXPECT_EQ(log.find("SECRET"), std::string::npos) << log;
}

TEST_F(XmlDocument, DocumentLosingNothingToUnreadEntitiesLoads)
{
    // Declared but not used: external, unparsed and parameter entities.
    EXPECT_EQ(Load("<!DOCTYPE r [<!ENTITY x SYSTEM \"in.xrc\"><!NOTATION n SYSTEM \"n\">"
                   "<!ENTITY u SYSTEM \"in.xrc\" NDATA n><!ENTITY % p SYSTEM \"in.xrc\">]>\n<r>&amp;</r>"),
        "r()[\"&\"]");
    // A standalone document promises that its external subset changes nothing.
    EXPECT_EQ(Load("<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE r SYSTEM \"in.xrc\"><r>t</r>"), "r()[\"t\"]");
    // With standalone="yes" the external subset can't be the place where y is declared, so the
    // message is about an undefined entity. Without it, the same reference is blamed on the unread
    // subset, as in the table above.
    std::string log;
    EXPECT_EQ(
        Load("<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE r SYSTEM \"in.xrc\"><r>&y;</r>", &log), "failed");
    EXPECT_NE(log.find("'undefined entity' at line 1"), std::string::npos) << log;
}

TEST_F(XmlDocument, MissingFileIsLogged)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(doc.Load(dir / "missing.xrc"));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Error: can't open file '" + dir.path + "/missing.xrc'"), std::string::npos) << log;
}

TEST_F(XmlDocument, FailedLoadEmptiesTheDocument)
{
    // Gives the document a tree first, so that the failed load has something to drop.
    ASSERT_NE(Load("<a/>"), "failed");
    std::string log;
    EXPECT_EQ(Load("<a>", &log), "failed");
    EXPECT_EQ(doc.GetRoot(), nullptr);
}

TEST_F(XmlDocument, DeepButAllowedNestingLoadsAndFrees)
{
    // 2000 levels are the deepest that load. Dump, saving and freeing then have to cope with a
    // tree of that depth too.
    EXPECT_NE(Load(Repeated("<a>", 2000) + "x" + Repeated("</a>", 2000)), "failed");
    EXPECT_TRUE(SaveAs(doc, dir / "deep.xrc"));
}

TEST_F(XmlDocument, LongSectionsOfManyLinesLoadInLinearTime)
{
    // Expat hands such sections over line by line.
    std::string lines = Repeated("0123456789abcdef\n", 400000);
    // Each section has 400000 lines of 17 bytes, 6.8 MB, once as CDATA and once as text. Copying
    // all the earlier content for each new line would make the work grow with the square of the
    // length. No time is measured here; such a slowdown would show only in how long the test runs.
    ASSERT_NE(Load("<a><![CDATA[" + lines + "]]><b>" + lines + "</b></a>"), "failed");
    EXPECT_EQ(doc.GetRoot()->GetChildren()->GetContent(), lines);
    EXPECT_EQ(doc.GetRoot()->GetChildren()->GetNext()->GetChildren()->GetContent(), lines);
}

TEST_F(XmlDocument, SavedFileLoadsToTheSameTree)
{
    // Raw tabs and line breaks in an attribute are read as spaces, and a raw carriage return in
    // text as a line feed, so these characters survive only if saving writes them as references
    // again. The "]]>" in the CDATA part is spread over two sections, since one section can't
    // contain it.
    std::string tricky = "<r a=\"tab&#9;nl&#10;cr&#13;q&quot;'&amp;&lt;&gt;\" x=\"\xc3\xa4\">"
                         "<t>line&#13;\nnext \"quoted\" &amp; &lt;tag&gt; ]]&gt;</t>"
                         "<c><![CDATA[raw <b>&amp;</b> ]]]]><![CDATA[>]]></c>"
                         "<m>before<e/>after</m><u>\xe2\x82\xac</u></r>";
    std::string original = Load(tricky);
    ASSERT_NE(original, "failed");
    ASSERT_TRUE(SaveAs(doc, dir / "saved.xrc"));
    wxXmlDocument again;
    ASSERT_TRUE(again.Load(dir / "saved.xrc"));
    EXPECT_EQ(Dump(again.GetRoot()), original);
}

TEST_F(XmlDocument, RewrittenContentSurvivesSaving)
{
    ASSERT_NE(Load("<r><bitmap>a.png</bitmap><bitmap><![CDATA[b.png]]></bitmap></r>"), "failed");
    // Each bitmap has exactly one child, a text in the first and a CDATA section in the second, so
    // both ways of writing get the same awkward characters.
    for (wxXmlNode* element = doc.GetRoot()->GetChildren(); element; element = element->GetNext())
        element->GetChildren()->SetContent("resource.xrs$" + element->GetChildren()->GetContent() + " & <]]>");
    ASSERT_TRUE(SaveAs(doc, dir / "saved.xrc"));
    wxXmlDocument again;
    ASSERT_TRUE(again.Load(dir / "saved.xrc"));
    // Text can escape the "]]>" and stays one node. A CDATA section has no escapes, so saving ends
    // it after "]]" and opens another for ">", which come back as two nodes.
    EXPECT_EQ(
        Dump(again.GetRoot()), "r()[bitmap()[\"resource.xrs$a.png & <]]>\"]bitmap()[{resource.xrs$b.png & <]]}{>}]]");
}

TEST_F(XmlDocument, SaveFailuresAreReported)
{
    wxFile empty;
    ASSERT_TRUE(empty.Create(dir / "empty.xrc"));
    // Nothing has been loaded yet, so there is no root to save. The file is closed even though the
    // save fails.
    std::string log = StderrOf([&] { EXPECT_FALSE(doc.Save(empty)); });
    EXPECT_NE(log.find("Error: can't save an empty XML document"), std::string::npos) << log;
    EXPECT_FALSE(empty.IsOpened());

    // The text alone is twice the 4096 bytes allowed below, so the write can't complete and ends
    // with EFBIG, error 27.
    ASSERT_NE(Load("<a>" + std::string(8192, 'x') + "</a>"), "failed");
    wxFile file;
    ASSERT_TRUE(file.Create(dir / "x.xrc"));
    {
        // Room for the captured log, not for the document.
        FileSizeLimit limit(4096);
        log = StderrOf([&] { EXPECT_FALSE(doc.Save(file)); });
    }
    EXPECT_NE(
        log.find("Error: Write error on file '" + dir / "x.xrc" + "' (error 27: File too large)"), std::string::npos)
        << log;
}

TEST_F(XmlDocument, DamagedDocumentsFailCleanlyOrSurviveSaving)
{
    const std::string valid = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<resource a=\"1\"><object "
                              "class=\"wxDialog\" name=\"d\"><bitmap>x.png<![CDATA[y]]></bitmap></object>"
                              "</resource>\n";
    // A fixed seed gives the same inputs in each run, so a failing round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = valid;
        // Even rounds change one byte and odd rounds two, anywhere in the document, the
        // declaration included.
        for (int change = 0; change < 1 + round % 2; ++change)
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        // Every fifth round also cuts the document to a random shorter length, which may be zero.
        if (round % 5 == 0)
            bytes.resize(random() % bytes.size());
        std::string log;
        std::string tree = Load(bytes, &log);
        // A failed load must have logged something and a successful one nothing.
        EXPECT_EQ(tree == "failed", !log.empty()) << log;
        if (tree != "failed") {
            ASSERT_TRUE(SaveAs(doc, dir / "saved.xrc"));
            wxXmlDocument again;
            ASSERT_TRUE(again.Load(dir / "saved.xrc"));
            // Whatever the damaged input was read as, the saved file has to give the same tree.
            EXPECT_EQ(Dump(again.GetRoot()), tree);
        }
    }
}

TEST(XmlNode, OwnsAndOrdersItsChildren)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    auto* first = new wxXmlNode(wxXML_TEXT_NODE, "text", "one");
    auto* second = new wxXmlNode(wxXML_ELEMENT_NODE, "child");
    // From here on the parent owns the child, so the test deletes none of the nodes it makes with
    // new. Children keep the order in which they were added.
    root.AddChild(first);
    root.AddChild(second);
    second->AddChild(new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", "two"));
    EXPECT_EQ(root.GetChildren(), first);
    EXPECT_EQ(first->GetNext(), second);
    EXPECT_EQ(second->GetParent(), &root);
    EXPECT_EQ(Dump(&root), "root()[\"one\"child()[{two}]]");
}

} // namespace
