// Builds one resource file the way xrespack does: file references copied
// into work files and rewritten, C++ source with the class header, Python
// source, and the list of translatable strings. The application object holds
// all the state of a run, so each input gets fresh ones. The input directory
// holds a few files to refer to; the output directory, which is also the
// current one since the class header goes there, must be left holding the
// outputs alone.
#include "FuzzWorkDir.h"
#include "XmlResApp.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const FuzzWorkDir& WorkDir()
{
    static const FuzzWorkDir dir;
    static const bool prepared = [] {
        dir.MakeDirectory("in/images");
        dir.MakeDirectory("out");
        dir.WriteFile("in/icon.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        dir.WriteFile("in/images/open.xpm", "/* XPM */\nstatic char *open[] = {\"1 1 1 1\", \". c None\", \".\"};\n");
        dir.WriteFile("in/page.html", "<html><body>help</body></html>\n");
        dir.WriteFile("in/empty.bmp", "");
        if (chdir(dir.Path().c_str()) != 0 || chdir("out") != 0)
            std::abort();
        return true;
    }();
    (void)prepared;
    return dir;
}

void Build(
    const FuzzWorkDir& dir, bool cpp, bool python, const std::string& outputName, const std::string& expectedLeft)
{
    XmlResApp app;
    app.cppOutput = cpp;
    app.headerOutput = cpp;
    app.pythonOutput = python;
    app.outputFile = dir / ("out/" + outputName);
    app.outputDir = dir / "out";
    app.functionName = "InitXmlResource";
    app.inputFiles.push_back(dir / "in/res.xrc");
    app.BuildPackage();

    // Work files, and only they, have a "$" in their names.
    const std::string left = dir.ListDirectory("out");
    if (left.find('$') != std::string::npos || (app.exitCode == 0 && left != expectedLeft)) {
        std::fprintf(
            stderr, "output directory holds \"%s\" after a build with status %d\n", left.c_str(), app.exitCode);
        std::abort();
    }
    dir.EmptyDirectory("out");
}

void ListStrings(const FuzzWorkDir& dir)
{
    XmlResApp app;
    app.catalogOutput = true;
    app.outputFile = dir / "out/strings.txt";
    app.outputDir = dir / "out";
    app.inputFiles.push_back(dir / "in/res.xrc");
    app.WriteStringCatalog();
    dir.EmptyDirectory("out");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzWorkDir& dir = WorkDir();
    dir.WriteFile("in/res.xrc", data, size);
    Build(dir, true, false, "resource.cpp", "resource.cpp resource.h ");
    Build(dir, false, true, "resource.py", "resource.py ");
    ListStrings(dir);
    return 0;
}
