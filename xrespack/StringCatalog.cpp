#include "XmlResApp.h"

#include "EscapeCatalogText.h"
#include "base/wxFFile.h"
#include "base/wxLog.h"
#include "base/wxXmlDocument.h"

#include <cstdio>

namespace {

bool IsTranslatable(const std::string& elementName, const std::string& text)
{
    if (elementName == "value")
        return !IsCatalogNumber(text);
    return elementName == "label" || elementName == "help" || elementName == "longhelp" ||
           elementName == "tooltip" || elementName == "htmlcode" || elementName == "title" ||
           elementName == "item";
}

} // namespace

void XmlResApp::WriteStringCatalog()
{
    const std::vector<std::string> strings = CollectStringsFromInputs();

    wxFFile output;
    if (outputFile.empty())
        output.Attach(stdout, "standard output");
    else if (!output.Open(outputFile, "wt"))
    {
        exitCode = 1;
        return;
    }

    for (const std::string& text : strings)
        if (!output.Write("_(\"" + text + "\");\n"))
        {
            exitCode = 1;
            break;
        }
    // Standard output is attached, not owned: Close only flushes it.
    if (!output.Close())
        exitCode = 1;
}

std::vector<std::string> XmlResApp::CollectStringsFromInputs()
{
    std::vector<std::string> strings;
    for (const std::string& path : inputFiles)
    {
        if (verboseMode)
            std::fputs(("processing " + path + "...\n").c_str(), stdout);

        wxXmlDocument doc;
        if (!doc.Load(path, "UTF-8"))
        {
            wxLogError("Error parsing file " + path);
            exitCode = 1;
            continue;
        }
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

    for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext())
    {
        const wxXmlNodeType type = child->GetType();
        if (node->GetType() == wxXML_ELEMENT_NODE &&
            (type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE) &&
            IsTranslatable(node->GetName(), child->GetContent()))
            strings.push_back(EscapeCatalogText(child->GetContent()));

        if (type == wxXML_ELEMENT_NODE)
        {
            const std::vector<std::string> found = CollectStringsFromNode(child);
            strings.insert(strings.end(), found.begin(), found.end());
        }
    }
    return strings;
}
