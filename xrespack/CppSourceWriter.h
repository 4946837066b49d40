#ifndef XRESPACK_CPPSOURCEWRITER_H
#define XRESPACK_CPPSOURCEWRITER_H

#include "WorkFileEncoder.h"

#include <cstddef>
#include <string>

// The size declaration and the byte array of each work file, named by its
// index: values separated by commas, a line ended after the comma that
// takes it past 70 characters.
class CppArrayEncoder : public WorkFileEncoder {
public:
    std::string Begin(size_t index, unsigned long long size) override;
    std::string_view Encode(const char* bytes, size_t count) override;
    std::string End() override;

private:
    // Characters on the array's current line; 0 only before the first
    // value, since every value counts at least two.
    size_t counter = 0;
};

// The text as the body of a C++ string literal: double quotes, backslashes,
// control characters and a "?" after a "?" are escaped, all else is kept.
std::string EscapeCppString(const std::string& text);

#endif
