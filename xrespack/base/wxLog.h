#ifndef XRESPACK_BASE_WXLOG_H
#define XRESPACK_BASE_WXLOG_H

#include <string>

// Errors go to standard error as a time stamp, ": Error: " and the text.
// Texts are taken as they are, never as formats.
void wxLogError(const std::string& text);
// Appends the text of the current errno: " (error N: reason)".
void wxLogSysError(const std::string& text);
// Appends the text of the given error number.
void wxLogSysError(int errorNumber, const std::string& text);

#endif
