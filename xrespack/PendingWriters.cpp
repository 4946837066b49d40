#include "XmlResApp.h"

#include "base/wxLog.h"

// Stand-ins until the C++ and Python writers are merged in; this file goes then.

void XmlResApp::WriteCppSource(const std::vector<std::string>&)
{
    wxLogError("C++ output is not available in this build");
    exitCode = 1;
}

void XmlResApp::WriteClassHeader()
{
    wxLogError("C++ header output is not available in this build");
    exitCode = 1;
}

void XmlResApp::WritePythonSource(const std::vector<std::string>&)
{
    wxLogError("Python output is not available in this build");
    exitCode = 1;
}
