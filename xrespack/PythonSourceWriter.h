#ifndef XRESPACK_PYTHONSOURCEWRITER_H
#define XRESPACK_PYTHONSOURCEWRITER_H

#include "WorkFileEncoder.h"

#include <cstddef>
#include <string>

// The assignment of each work file to xml_res_file_<index> as a string that
// holds one character per byte, in source made of line ends and printable
// ASCII only. Data lines follow the data's own line feeds; a longer line is
// broken with a backslash and a line end (which Python drops) once it passes
// 70 characters, never inside an escape.
class PythonStringEncoder : public WorkFileEncoder {
public:
    std::string Begin(size_t index, unsigned long long size) override;
    std::string_view Encode(const char* bytes, size_t count) override;
    std::string End() override;

private:
    // Characters on the string's current source line, as the line breaking
    // counts them.
    size_t counter = 0;
};

#endif
