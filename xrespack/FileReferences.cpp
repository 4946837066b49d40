/*
 * Finds the file names inside an XML resource tree and works out where each file is read from. The
 * walk asks RefersToFile about each element and hands the texts directly inside a matching one to
 * the callback.
 */
#include "FileReferences.h"

#include "base/FileFunctions.h"
#include "base/wxXmlNode.h"

#include <cctype>

bool RefersToFile(const wxXmlNode* element)
{
    const std::string& name = element->GetName();
    if (name == "bitmap" || name == "url")
        return true;
    // These names mean bitmap states only directly inside a wxBitmapButton; under other parents
    // their text is not a file name.
    if (name == "focus" || name == "disabled" || name == "selected") {
        const wxXmlNode* parent = element->GetParent();
        return parent != nullptr && parent->GetType() == wxXML_ELEMENT_NODE
            && parent->GetPropVal("class", std::string()) == "wxBitmapButton";
    }
    if (name == "object") {
        const std::string objectClass = element->GetPropVal("class", std::string());
        return objectClass == "wxBitmap" || objectClass == "wxIcon";
    }
    return false;
}

bool IsAbsoluteReference(const std::string& reference)
{
    if (reference.empty())
        return false;
    if (reference[0] == '/' || reference[0] == '\\')
        return true;
    // The cast keeps isalpha defined for bytes above 127, which may be negative as plain char.
    return reference.size() >= 2 && std::isalpha(static_cast<unsigned char>(reference[0])) && reference[1] == ':';
}

std::string ReferenceSource(const std::string& reference, const std::string& inputDir)
{
    return IsAbsoluteReference(reference) ? reference : JoinPath(inputDir, reference);
}

void ForEachReference(wxXmlNode* node, const std::function<void(wxXmlNode* reference)>& onReference)
{
    if (node == nullptr || node->GetType() != wxXML_ELEMENT_NODE)
        return;

    const bool holdsFileNames = RefersToFile(node);
    // GetNext is read after onReference returns, so the callback may change the node's text but
    // must not delete or unlink the node.
    for (wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        const wxXmlNodeType type = child->GetType();
        if (holdsFileNames && (type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE))
            onReference(child);
        else if (type == wxXML_ELEMENT_NODE)
            ForEachReference(child, onReference);
    }
}
