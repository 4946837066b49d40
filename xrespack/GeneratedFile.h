#ifndef XRESPACK_GENERATEDFILE_H
#define XRESPACK_GENERATEDFILE_H

#include "base/wxFFile.h"

#include <cstddef>
#include <string>

// A generated source file, created or emptied and written piece by piece.
// After the first failure (logged by the file class) nothing more is
// written, and Close() reports that the file is incomplete.
class GeneratedFile
{
public:
    explicit GeneratedFile(const std::string& path);

    bool IsOk() const { return ok; }
    void Write(const std::string& text);
    void Write(const char* text, size_t size);
    // True only when the file was opened and every byte reached it.
    bool Close();

private:
    wxFFile file;
    bool ok;
};

#endif
