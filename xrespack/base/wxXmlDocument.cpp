#include "base/wxXmlDocument.h"

#include "base/wxFFile.h"
#include "base/wxFileOutputStream.h"
#include "base/wxLog.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>
#include <expat.h>
#include <iconv.h>
#include <utility>
#include <vector>

namespace {

// Deeper documents are refused: the walks over a resource tree recurse once
// per level.
constexpr int maxNestingDepth = 2000;

// Decodes the single-byte character sets that expat lacks: each byte maps
// to the code point iconv gives it, or to -1 where the set has none.
int UnknownEncodingHandler(void*, const XML_Char* name, XML_Encoding* info)
{
    iconv_t converter = iconv_open("UTF-32LE", name);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        unsigned char out[8];
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1) ||
            sizeof out - outLeft != 4) {
            info->map[byte] = -1;
            continue;
        }
        info->map[byte] = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
    }
    iconv_close(converter);
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

struct ParseState
{
    XML_Parser parser;
    std::unique_ptr<wxXmlNode> root;
    wxXmlNode* current = nullptr; // the open element
    bool inCdata = false;
    std::string text; // character data not yet made a node
    int depth = 0;
    std::string error;

    // Text that holds only blanks, tabs and line ends makes no node.
    void FlushText()
    {
        if (current != nullptr && text.find_first_not_of(" \t\r\n") != std::string::npos)
            current->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", text));
        text.clear();
    }

    // Expat may still report what it had parsed before it stopped.
    bool Failed() const { return !error.empty(); }

    void Fail(const std::string& reason)
    {
        error = reason;
        XML_StopParser(parser, XML_FALSE);
    }
};

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->Failed())
        return;
    if (++state->depth > maxNestingDepth) {
        state->Fail("elements nested too deeply");
        return;
    }
    state->FlushText();
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
        node->AddProperty(attribute[0], attribute[1]);
    if (state->current != nullptr)
        state->current->AddChild(node);
    else
        state->root.reset(node);
    state->current = node;
}

void EndElement(void* data, const XML_Char*)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->Failed() || state->current == nullptr)
        return;
    --state->depth;
    state->FlushText();
    state->current = state->current->GetParent();
}

void CharacterData(void* data, const XML_Char* text, int length)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->Failed())
        return;
    state->text.append(text, length);
}

void StartCdata(void* data)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->Failed() || state->current == nullptr)
        return;
    state->FlushText();
    state->inCdata = true;
}

// A section is kept whatever it holds, blanks only included.
void EndCdata(void* data)
{
    auto* state = static_cast<ParseState*>(data);
    if (state->Failed() || !state->inCdata)
        return;
    state->current->AddChild(new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", state->text));
    state->text.clear();
    state->inCdata = false;
}

void AppendEscaped(std::string* out, const std::string& text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '&': *out += "&amp;"; break;
        case '<': *out += "&lt;"; break;
        case '>': *out += "&gt;"; break;
        // A raw CR would read back as LF, and in attributes tabs and line
        // ends would read back as blanks.
        case '\r': *out += "&#13;"; break;
        case '"': *out += attribute ? "&quot;" : "\""; break;
        case '\t': *out += attribute ? "&#9;" : "\t"; break;
        case '\n': *out += attribute ? "&#10;" : "\n"; break;
        default: *out += c;
        }
    }
}

void AppendCdata(std::string* out, const std::string& content)
{
    // "]]>" cannot stand inside a section: it is split across two.
    std::string body = content;
    for (size_t at = body.find("]]>"); at != std::string::npos; at = body.find("]]>", at + 15))
        body.replace(at, 3, "]]]]><![CDATA[>");
    *out += "<![CDATA[" + body + "]]>";
}

// Written without added indentation, which would change mixed content.
std::string Serialize(const wxXmlNode* root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Each entry is a node and whether its start tag has been written.
    std::vector<std::pair<const wxXmlNode*, bool>> pending{{root, false}};
    while (!pending.empty()) {
        auto [node, opened] = pending.back();
        pending.pop_back();
        if (node->GetType() == wxXML_TEXT_NODE) {
            AppendEscaped(&out, node->GetContent(), false);
        } else if (node->GetType() == wxXML_CDATA_SECTION_NODE) {
            AppendCdata(&out, node->GetContent());
        } else if (opened) {
            out += "</" + node->GetName() + ">";
        } else {
            out += "<" + node->GetName();
            for (const wxXmlProperty& property : node->GetProperties()) {
                out += " " + property.name + "=\"";
                AppendEscaped(&out, property.value, true);
                out += "\"";
            }
            if (node->GetChildren() == nullptr) {
                out += "/>";
                continue;
            }
            out += ">";
            pending.emplace_back(node, true);
            std::vector<const wxXmlNode*> children;
            for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext())
                children.push_back(child);
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.emplace_back(*child, false);
        }
    }
    out += "\n";
    return out;
}

} // namespace

bool wxXmlDocument::Load(const std::string& fileName, const std::string& textEncoding)
{
    root.reset();
    if (strcasecmp(textEncoding.c_str(), "UTF-8") != 0) {
        wxLogError("XML texts can only be held in UTF-8, not in '" + textEncoding + "'");
        return false;
    }
    wxFFile file;
    std::string data;
    if (!file.Open(fileName, "rb") || !file.ReadAll(&data))
        return false;

    ParseState state;
    state.parser = XML_ParserCreate(nullptr);
    if (state.parser == nullptr) {
        wxLogError("XML parsing error: 'out of memory' at line 0 in file '" + fileName + "'");
        return false;
    }
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(state.parser, CharacterData);
    XML_SetCdataSectionHandler(state.parser, StartCdata, EndCdata);
    XML_SetUnknownEncodingHandler(state.parser, UnknownEncodingHandler, nullptr);

    bool ok = true;
    size_t offset = 0;
    do {
        size_t chunk = std::min(data.size() - offset, static_cast<size_t>(INT_MAX / 2));
        bool last = offset + chunk == data.size();
        ok = XML_Parse(state.parser, data.data() + offset, static_cast<int>(chunk), last) == XML_STATUS_OK;
        offset += chunk;
    } while (ok && offset < data.size());

    if (!ok) {
        std::string reason =
            state.error.empty() ? XML_ErrorString(XML_GetErrorCode(state.parser)) : state.error;
        wxLogError("XML parsing error: '" + reason + "' at line " +
                   std::to_string(XML_GetCurrentLineNumber(state.parser)) + " in file '" + fileName + "'");
    }
    XML_ParserFree(state.parser);
    if (!ok)
        return false;
    root = std::move(state.root);
    return true;
}

bool wxXmlDocument::Save(const std::string& fileName) const
{
    if (!root) {
        wxLogError("can't save an empty XML document to '" + fileName + "'");
        return false;
    }
    wxFFile file;
    if (!file.Open(fileName, "wb"))
        return false;
    bool written = file.Write(Serialize(root.get()));
    return file.Close() && written;
}

bool wxXmlDocument::Save(wxFileOutputStream& stream) const
{
    if (!root) {
        wxLogError("can't save an empty XML document");
        return false;
    }
    const std::string text = Serialize(root.get());
    return stream.Write(text.data(), text.size());
}
