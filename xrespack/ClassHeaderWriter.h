#ifndef XRESPACK_CLASSHEADERWRITER_H
#define XRESPACK_CLASSHEADERWRITER_H

#include <string>

class WindowClassRecord;

// The output file's base name up to its last ".": the header's name without
// ".h" and the core of its include guard.
std::string HeaderStem(const std::string& outputFile);

// The derived class of one window, with a member for each named control.
std::string ClassDeclaration(const WindowClassRecord& window);

#endif
