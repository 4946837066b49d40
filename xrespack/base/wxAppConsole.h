#ifndef XRESPACK_BASE_WXAPPCONSOLE_H
#define XRESPACK_BASE_WXAPPCONSOLE_H

#include <string>

// The signature the factory hands to CheckBuildOptions.
#define WX_BUILD_OPTIONS_SIGNATURE "2.5.1 (no debug,ANSI,wx containers,compatible with 2.4)"

// Base of a console application: wxEntry creates the one object through the
// registered factory, calls OnInit and, when that accepts, OnRun.
class wxAppConsole
{
public:
    wxAppConsole() = default;
    wxAppConsole(const wxAppConsole&) = delete;
    wxAppConsole& operator=(const wxAppConsole&) = delete;
    virtual ~wxAppConsole() = default;

    virtual bool OnInit();
    virtual int OnRun() = 0;
    virtual int OnExit();

    // Stores the arguments and takes the application name from the base name
    // of the program file, without extension. False when there is no argv[0].
    bool Initialize(int& argcOrig, char** argvOrig);

    const std::string& GetAppName() const { return appName; }

    // Fatal (the process aborts) when the signatures differ.
    static bool CheckBuildOptions(const char* optionsSignature, const char* componentName);

    int argc = 0;
    char** argv = nullptr;

private:
    std::string appName;
};

// Runs the registered application; its result is the process exit status,
// -1 when start-up fails before OnInit could run or when OnInit refuses.
int wxEntry(int& argc, char** argv);

#endif
