#include "XmlResApp.h"
#include "base/wxAppInitializer.h"

namespace {

wxAppConsole* wxCreateApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "your program");
    return new XmlResApp;
}

// Installs the factory before main runs.
wxAppInitializer wxTheAppInitializer(wxCreateApp);

} // namespace

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
