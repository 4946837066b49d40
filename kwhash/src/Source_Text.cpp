#include "Source_Text.h"

#include <cstdio>

// Backslash, double quote and control bytes (CR from CRLF lines among them)
// are escaped, and so is a '?' that follows a '?', so that no trigraph
// forms.  Control bytes take three octal digits, which a following digit
// cannot extend.  Every other byte, those above 127 included, stays as it is.
std::string string_literal_body(const char* text)
{
    std::string body;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\\' || c == '"' || (c == '?' && p != text && p[-1] == '?')) {
            body += '\\';
            body += *p;
        } else if (c < ' ' || c == 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            body += octal;
        } else
            body += *p;
    }
    return body;
}

// Only "*/" changes: it becomes "*\/".
std::string comment_body(const char* text)
{
    std::string body;
    for (const char* p = text; *p; ++p) {
        if (*p == '/' && p != text && p[-1] == '*')
            body += '\\';
        body += *p;
    }
    return body;
}
