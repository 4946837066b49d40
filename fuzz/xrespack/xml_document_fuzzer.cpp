// Loads one resource file as XML; a document that loads must save, and the
// saved file must load back to the same tree.
#include "FuzzWorkDir.h"
#include "base/wxXmlDocument.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool SameTree(const wxXmlNode* a, const wxXmlNode* b)
{
    for (; a != nullptr && b != nullptr; a = a->GetNext(), b = b->GetNext())
    {
        if (a->GetType() != b->GetType() || a->GetName() != b->GetName() || a->GetContent() != b->GetContent() ||
            a->GetProperties().size() != b->GetProperties().size())
            return false;
        for (size_t i = 0; i < a->GetProperties().size(); ++i)
            if (a->GetProperties()[i].name != b->GetProperties()[i].name ||
                a->GetProperties()[i].value != b->GetProperties()[i].value)
                return false;
        if (!SameTree(a->GetChildren(), b->GetChildren()))
            return false;
    }
    return a == nullptr && b == nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzWorkDir dir;
    dir.WriteFile("input.xrc", data, size);

    wxXmlDocument doc;
    if (!doc.Load(dir / "input.xrc", "UTF-8"))
        return 0;
    if (!doc.Save(dir / "saved.xrc"))
    {
        std::fputs("a loaded document could not be saved\n", stderr);
        std::abort();
    }
    wxXmlDocument reloaded;
    if (!reloaded.Load(dir / "saved.xrc", "UTF-8") || !SameTree(doc.GetRoot(), reloaded.GetRoot()))
    {
        std::fputs("the saved document does not load back to the same tree\n", stderr);
        std::abort();
    }
    return 0;
}
