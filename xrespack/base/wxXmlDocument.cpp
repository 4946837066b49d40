#include "base/wxXmlDocument.h"

#include "base/wxFFile.h"
#include "base/wxFile.h"
#include "base/wxLog.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <expat.h>
#include <iconv.h>
#include <set>
#include <sstream>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// Deeper documents are refused: the walks over a resource tree recurse once
// per level.
constexpr int maxNestingDepth = 2000;

struct ParseState {
    XML_Parser parser;
    std::unique_ptr<wxXmlNode> root;
    wxXmlNode* current = nullptr; // the open element
    bool inCdata = false;
    std::string text; // character data not yet made a node
    int depth = 0;
    std::string error;
    unsigned long errorLine = 0;
    std::string foreignEncoding; // declared, and not one that expat decodes
    std::set<std::string> externalEntities; // declared general entities read from outside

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

// Expat decodes UTF-8, UTF-16, ISO-8859-1 and US-ASCII; a document declared
// in another encoding is parsed again once iconv has made it UTF-8.
int ForeignEncoding(void* data, const XML_Char* name, XML_Encoding*)
{
    static_cast<ParseState*>(data)->foreignEncoding = name;
    return XML_STATUS_ERROR;
}

void EntityDeclaration(void* data, const XML_Char* name, int isParameterEntity, const XML_Char*, int, const XML_Char*,
    const XML_Char* systemId, const XML_Char*, const XML_Char* notation)
{
    if (!isParameterEntity && systemId != nullptr && notation == nullptr)
        static_cast<ParseState*>(data)->externalEntities.insert(name);
}

// External entities are never read, so a document that uses one is refused
// rather than loaded without its text. Expat names the entity only among
// the open entities of the context, which form feeds separate.
int ExternalEntityReference(
    XML_Parser parser, const XML_Char* context, const XML_Char*, const XML_Char*, const XML_Char*)
{
    auto* state = static_cast<ParseState*>(XML_GetUserData(parser));
    std::string name;
    std::istringstream openEntities(context);
    for (std::string open; std::getline(openEntities, open, '\f');)
        if (state->externalEntities.count(open) != 0)
            name = open;
    state->Fail("external entity \"" + name + "\" is never read");
    return XML_STATUS_ERROR;
}

// Expat reads neither, and then passes over the entities and attribute
// defaults declared there or after, so their texts would vanish.
int NotStandalone(void* data)
{
    static_cast<ParseState*>(data)->Fail("external DTD subsets and parameter entities are never read");
    return XML_STATUS_ERROR;
}

// Parses the whole document: decoded from the given encoding or, with none,
// from the one it declares. On failure the reason and its line are in state.
bool Parse(const std::string& data, const XML_Char* encoding, ParseState* state)
{
    state->parser = XML_ParserCreate(encoding);
    if (state->parser == nullptr) {
        state->error = "out of memory";
        return false;
    }
    XML_SetUserData(state->parser, state);
    XML_SetElementHandler(state->parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(state->parser, CharacterData);
    XML_SetCdataSectionHandler(state->parser, StartCdata, EndCdata);
    XML_SetUnknownEncodingHandler(state->parser, ForeignEncoding, state);
    XML_SetEntityDeclHandler(state->parser, EntityDeclaration);
    XML_SetExternalEntityRefHandler(state->parser, ExternalEntityReference);
    XML_SetNotStandaloneHandler(state->parser, NotStandalone);

    bool ok = true;
    size_t offset = 0;
    do {
        size_t chunk = std::min(data.size() - offset, static_cast<size_t>(INT_MAX / 2));
        bool last = offset + chunk == data.size();
        ok = XML_Parse(state->parser, data.data() + offset, static_cast<int>(chunk), last) == XML_STATUS_OK;
        offset += chunk;
    } while (ok && offset < data.size());

    if (!ok) {
        if (state->error.empty())
            state->error = XML_ErrorString(XML_GetErrorCode(state->parser));
        state->errorLine = XML_GetCurrentLineNumber(state->parser);
    }
    XML_ParserFree(state->parser);
    return ok;
}

// The line that the end of text lies on, where CR LF, CR and LF each end one,
// as expat counts.
unsigned long LineAtEnd(const std::string& text)
{
    unsigned long line = 1;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
            ++line;
    return line;
}

// False where a byte sequence is not valid in the converter's encoding or
// is cut off by the end; utf8 then holds the text before it.
bool ConvertToUtf8(iconv_t converter, const char* bytes, size_t size, std::string* utf8)
{
    char* in = const_cast<char*>(bytes);
    size_t inLeft = size;
    bool inputUsedUp = false;
    while (!inputUsedUp) {
        char buffer[4096];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        // A last call writes out what the decoder still holds (some wait for
        // the marks that may follow a letter).
        inputUsedUp = inLeft == 0;
        size_t converted = inputUsedUp ? iconv(converter, nullptr, nullptr, &out, &outLeft)
                                       : iconv(converter, &in, &inLeft, &out, &outLeft);
        int failure = errno;
        utf8->append(buffer, out - buffer);
        if (converted == static_cast<size_t>(-1) && failure != E2BIG)
            return false;
    }
    return true;
}

// The second parse of a document in an encoding that expat lacks. Made
// UTF-8 it keeps its line ends, and so the lines of errors; its declaration,
// which names the old encoding, is overridden.
bool ParseAsUtf8(const std::string& data, ParseState* state)
{
    const std::string encoding = state->foreignEncoding;
    iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        state->error = "unknown encoding \"" + encoding + "\"";
        return false;
    }
    // A UTF-8 byte order mark before the declaration of another encoding is
    // taken as no more than a mark.
    const size_t start = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string utf8;
    bool valid = ConvertToUtf8(converter, data.data() + start, data.size() - start, &utf8);
    iconv_close(converter);
    *state = ParseState();
    if (!valid) {
        state->error = "bytes not valid in the encoding \"" + encoding + "\"";
        state->errorLine = LineAtEnd(utf8);
        return false;
    }
    // An encoding in which the declaration that names it reads as something
    // else (UCS-2 for single bytes, EBCDIC) is not the document's.
    if (utf8.compare(0, 5, "<?xml") != 0 && utf8.compare(0, 8, "\xEF\xBB\xBF<?xml") != 0) {
        state->error = XML_ErrorString(XML_ERROR_INCORRECT_ENCODING);
        state->errorLine = 1;
        return false;
    }
    return Parse(utf8, "UTF-8", state);
}

void AppendEscaped(std::string* out, const std::string& text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '&':
            *out += "&amp;";
            break;
        case '<':
            *out += "&lt;";
            break;
        case '>':
            *out += "&gt;";
            break;
        // A raw CR would read back as LF, and in attributes tabs and line
        // ends would read back as blanks.
        case '\r':
            *out += "&#13;";
            break;
        case '"':
            *out += attribute ? "&quot;" : "\"";
            break;
        case '\t':
            *out += attribute ? "&#9;" : "\t";
            break;
        case '\n':
            *out += attribute ? "&#10;" : "\n";
            break;
        default:
            *out += c;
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
    std::vector<std::pair<const wxXmlNode*, bool>> pending { { root, false } };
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
    bool ok = Parse(data, nullptr, &state);
    if (!ok && !state.foreignEncoding.empty())
        ok = ParseAsUtf8(data, &state);
    if (!ok) {
        wxLogError("XML parsing error: '" + state.error + "' at line " + std::to_string(state.errorLine) + " in file '"
            + fileName + "'");
        return false;
    }
    root = std::move(state.root);
    return true;
}

bool wxXmlDocument::Save(wxFile& file) const
{
    bool written = false;
    if (!root) {
        wxLogError("can't save an empty XML document");
    } else {
        const std::string text = Serialize(root.get());
        written = file.Write(text.data(), text.size());
    }
    return file.Close() && written;
}
