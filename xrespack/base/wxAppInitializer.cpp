#include "base/wxAppInitializer.h"

wxAppInitializer::wxAppInitializer(wxAppInitializerFunction factory)
{
    Installed() = factory;
}

wxAppInitializerFunction wxAppInitializer::GetInitializerFunction()
{
    return Installed();
}

// A function-local static is ready whenever the registering static object of
// another translation unit is constructed.
wxAppInitializerFunction& wxAppInitializer::Installed()
{
    static wxAppInitializerFunction factory = nullptr;
    return factory;
}
