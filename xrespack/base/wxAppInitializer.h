#ifndef XRESPACK_BASE_WXAPPINITIALIZER_H
#define XRESPACK_BASE_WXAPPINITIALIZER_H

class wxAppConsole;

typedef wxAppConsole* (*wxAppInitializerFunction)();

// A static object of this class installs the application factory during
// static initialisation, before main runs.
class wxAppInitializer {
public:
    explicit wxAppInitializer(wxAppInitializerFunction factory);

    static wxAppInitializerFunction GetInitializerFunction();

private:
    static wxAppInitializerFunction& Installed();
};

#endif
