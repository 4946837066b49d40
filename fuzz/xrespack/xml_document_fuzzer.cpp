// Loads one resource file as XML; a document that loads must save as a build
// saves it, into a file made for it, and the saved file must load back to the same tree. Except where a name holds a
// character beyond ASCII: expat takes a few of them (U+00AA, U+00B5, U+00BA)
// for name characters in ISO-8859-1 input but not in UTF-8, the encoding of
// every saved file.
#include "FuzzWorkDir.h"
#include "base/wxFile.h"
#include "base/wxXmlDocument.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool SameTree(const wxXmlNode* a, const wxXmlNode* b)
{
    for (; a != nullptr && b != nullptr; a = a->GetNext(), b = b->GetNext()) {
        if (a->GetType() != b->GetType() || a->GetName() != b->GetName() || a->GetContent() != b->GetContent()
            || a->GetProperties().size() != b->GetProperties().size())
            return false;
        for (size_t i = 0; i < a->GetProperties().size(); ++i)
            if (a->GetProperties()[i].name != b->GetProperties()[i].name
                || a->GetProperties()[i].value != b->GetProperties()[i].value)
                return false;
        if (!SameTree(a->GetChildren(), b->GetChildren()))
            return false;
    }
    return a == nullptr && b == nullptr;
}

bool HasNamesBeyondAscii(const wxXmlNode* node)
{
    const auto beyondAscii = [](const std::string& name) {
        for (char c : name)
            if (static_cast<unsigned char>(c) >= 0x80)
                return true;
        return false;
    };
    for (; node != nullptr; node = node->GetNext()) {
        if (beyondAscii(node->GetName()) || HasNamesBeyondAscii(node->GetChildren()))
            return true;
        for (const wxXmlProperty& property : node->GetProperties())
            if (beyondAscii(property.name))
                return true;
    }
    return false;
}

bool SaveAs(const wxXmlDocument& doc, const std::string& path)
{
    std::remove(path.c_str());
    wxFile file;
    return file.Create(path) && doc.Save(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzWorkDir dir;
    dir.WriteFile("input.xrc", data, size);

    wxXmlDocument doc;
    if (!doc.Load(dir / "input.xrc", "UTF-8"))
        return 0;
    if (!SaveAs(doc, dir / "saved.xrc")) {
        std::fputs("a loaded document could not be saved\n", stderr);
        std::abort();
    }
    wxXmlDocument reloaded;
    const bool loaded = reloaded.Load(dir / "saved.xrc", "UTF-8");
    if (!loaded && HasNamesBeyondAscii(doc.GetRoot()))
        return 0;
    if (!loaded || !SameTree(doc.GetRoot(), reloaded.GetRoot())) {
        std::fputs("the saved document does not load back to the same tree\n", stderr);
        std::abort();
    }
    return 0;
}
