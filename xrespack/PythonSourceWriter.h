#ifndef XRESPACK_PYTHONSOURCEWRITER_H
#define XRESPACK_PYTHONSOURCEWRITER_H

#include <cstddef>
#include <string>

// The assignment of one work file to xml_res_file_<index> as a string that
// holds one character per byte, in source made of line ends and printable
// ASCII only. Only bytes that were read are embedded; *readInFull tells
// whether that is the whole file.
std::string EncodePythonString(const std::string& path, size_t index, bool* readInFull);

#endif
