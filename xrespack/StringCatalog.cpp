/*
 * Gathers the translatable texts of the inputs and writes each as a _("...") line, to the output
 * file or to standard output. Texts are collected input by input and escaped as they are found, so
 * the list holds finished literal bodies, and repeated texts stay in it. The outputs are guarded
 * before any input is loaded, and the clash flag is tested again before writing, because a file
 * that an input refers to can clash too.
 */
#include "StringCatalog.h"

#include "FileReferences.h"
#include "GeneratedFile.h"
#include "XmlResApp.h"
#include "base/wxFFile.h"
#include "base/wxFileName.h"
#include "base/wxXmlDocument.h"

#include <cstdio>

namespace {

// The text of a "value" element counts only when it is not a number: "-12" and the empty text are
// left out, "12 px" is kept.
bool IsTranslatable(const std::string& elementName, const std::string& text)
{
    if (elementName == "value")
        return !IsCatalogNumber(text);
    return elementName == "label" || elementName == "help" || elementName == "longhelp" || elementName == "tooltip"
        || elementName == "htmlcode" || elementName == "title" || elementName == "item";
}

} // namespace

// An underscore is handled together with the character after it: "_Open" gives "&Open", and an
// underscore that ends the text gives a bare "&".
std::string EscapeCatalogText(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hasNext = i + 1 < text.size();
        const char next = hasNext ? text[i + 1] : '\0';
        switch (c) {
        case '\t':
            result += "\\t";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '"':
            result += "\\\"";
            break;
        case '\\':
            // An existing \n, \t or \r escape passes through unchanged.
            if (next == 'n' || next == 't' || next == 'r')
                result += "\\";
            else
                result += "\\\\";
            break;
        case '_':
            if (!hasNext)
                result += "&";
            else if (next == '_') {
                result += "_";
                // The second underscore is used up here, so it cannot start an accelerator of its
                // own: "___a" gives "_&a".
                ++i;
            } else {
                result += "&";
                result += next;
                ++i;
            }
            break;
        default:
            result += c;
            break;
        }
    }
    return result;
}

bool IsCatalogNumber(const std::string& text)
{
    size_t i = 0;
    // A sign counts only in first place: "-5" passes, "5-" and "1.5" fail. A lone "+" passes,
    // because the loop then has nothing to reject.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

void XmlResApp::WriteStringCatalog()
{
    if (!GuardOutputs())
        return;
    const std::vector<std::string> strings = CollectStringsFromInputs();
    if (outputGuard.ClashFound())
        return;

    // An input that failed to load has set exitCode already; the strings of the other inputs are
    // still written.
    std::string list;
    for (const std::string& text : strings)
        list += "_(\"" + text + "\");\n";
    if (outputFile.empty()) {
        // Standard output is attached, not owned: Close only flushes it.
        wxFFile output;
        output.Attach(stdout, "standard output");
        const bool written = output.Write(list);
        // Close is tested first so that it runs even after a failed write.
        if (!output.Close() || !written)
            exitCode = 1;
    } else {
        GeneratedFile output(outputFile);
        output.Write(list);
        if (!output.Close())
            exitCode = 1;
    }
}

std::vector<std::string> XmlResApp::CollectStringsFromInputs()
{
    std::vector<std::string> strings;
    for (const std::string& path : inputFiles) {
        wxXmlDocument doc;
        if (!LoadInput(path, doc))
            continue;
        std::string inputDir;
        wxFileName::SplitPath(path, &inputDir, nullptr, nullptr);
        // The references are only checked here, not copied or rewritten. A clash does not stop the
        // loop; the caller sees it in outputGuard and writes nothing.
        ForEachReference(doc.GetRoot(),
            [&](wxXmlNode* reference) { GuardReference(ReferenceSource(reference->GetContent(), inputDir)); });
        const std::vector<std::string> found = CollectStringsFromNode(doc.GetRoot());
        strings.insert(strings.end(), found.begin(), found.end());
    }
    return strings;
}

std::vector<std::string> XmlResApp::CollectStringsFromNode(const wxXmlNode* node)
{
    std::vector<std::string> strings;
    if (node == nullptr)
        return strings;

    // Text is judged by the name of the element directly around it. Nested elements are searched
    // where they stand, which keeps the strings in document order.
    for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        const wxXmlNodeType type = child->GetType();
        if (node->GetType() == wxXML_ELEMENT_NODE && (type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE)
            && IsTranslatable(node->GetName(), child->GetContent()))
            strings.push_back(EscapeCatalogText(child->GetContent()));

        if (type == wxXML_ELEMENT_NODE) {
            const std::vector<std::string> found = CollectStringsFromNode(child);
            strings.insert(strings.end(), found.begin(), found.end());
        }
    }
    return strings;
}
