#ifndef XRESPACK_CLASSHEADERWRITER_H
#define XRESPACK_CLASSHEADERWRITER_H

#include <string>

class WindowClassRecord;

// "__<stem>_h__" with every character of the stem that cannot stand in an
// identifier made "_", so that the guard compiles and two headers such as
// main-dialog.h and main-frame.h do not share one.
std::string IncludeGuard(const std::string& stem);

// The derived class of one window, with a member for each named control.
std::string ClassDeclaration(const WindowClassRecord& window);

#endif
