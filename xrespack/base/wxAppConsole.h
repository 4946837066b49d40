#ifndef XRESPACK_BASE_WXAPPCONSOLE_H
#define XRESPACK_BASE_WXAPPCONSOLE_H

// The signature the factory hands to CheckBuildOptions.
#define WX_BUILD_OPTIONS_SIGNATURE "2.5.1 (no debug,ANSI,wx containers,compatible with 2.4)"

// Base of a console application: wxEntry creates the one object through the
// registered factory, calls OnInit and, when that accepts, OnRun.
class wxAppConsole {
public:
    wxAppConsole() = default;
    wxAppConsole(const wxAppConsole&) = delete;
    wxAppConsole& operator=(const wxAppConsole&) = delete;
    virtual ~wxAppConsole() = default;

    virtual bool OnInit() = 0;
    virtual int OnRun() = 0;

    // Stores the arguments; false when there is no argv[0].
    bool Initialize(int& argcOrig, char** argvOrig);

    // Fatal (the process aborts) when the signatures differ.
    static bool CheckBuildOptions(const char* optionsSignature, const char* componentName);

    int argc = 0;
    char** argv = nullptr;
};

// Runs the registered application; its result is the process exit status,
// -1 when start-up fails before OnInit could run or when OnInit refuses.
int wxEntry(int& argc, char** argv);

#endif
