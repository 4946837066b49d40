#ifndef XRESPACK_CPPSOURCEWRITER_H
#define XRESPACK_CPPSOURCEWRITER_H

#include <cstddef>
#include <string>

// The size declaration and the byte array of one work file, named by its
// index. Only bytes that were read are embedded, and the declared size is
// their number; *readInFull tells whether that is the whole file.
std::string EncodeCppArray(const std::string& path, size_t index, bool* readInFull);

// The text as the body of a C++ string literal: double quotes, backslashes,
// control characters and a "?" after a "?" are escaped, all else is kept.
std::string EscapeCppString(const std::string& text);

#endif
