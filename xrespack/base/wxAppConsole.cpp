/*
 * Takes a console program from its registered factory through Initialize, OnInit and OnRun, in
 * that order.
 */
#include "base/wxAppConsole.h"

#include "base/wxAppInitializer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

bool wxAppConsole::Initialize(int& argcOrig, char** argvOrig)
{
    if (argcOrig < 1 || argvOrig == nullptr || argvOrig[0] == nullptr)
        return false;
    // Only the pointer is kept, so the argument array must outlive the application object.
    argc = argcOrig;
    argv = argvOrig;
    return true;
}

bool wxAppConsole::CheckBuildOptions(const char* optionsSignature, const char* componentName)
{
    if (std::strcmp(optionsSignature, WX_BUILD_OPTIONS_SIGNATURE) == 0)
        return true;
    std::fprintf(stderr,
        "Fatal Error: Mismatch between the program and library build versions detected.\n"
        "The library used %s,\nand %s used %s.\n",
        WX_BUILD_OPTIONS_SIGNATURE, componentName, optionsSignature);
    std::abort();
}

int wxEntry(int& argc, char** argv)
{
    wxAppInitializerFunction factory = wxAppInitializer::GetInitializerFunction();
    if (factory == nullptr)
        return -1;
    // Owning the object here destroys it on every return path, after OnRun has produced the exit
    // status.
    std::unique_ptr<wxAppConsole> app(factory());
    if (!app || !app->Initialize(argc, argv) || !app->OnInit())
        return -1;
    return app->OnRun();
}
