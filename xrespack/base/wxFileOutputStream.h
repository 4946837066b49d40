#ifndef XRESPACK_BASE_WXFILEOUTPUTSTREAM_H
#define XRESPACK_BASE_WXFILEOUTPUTSTREAM_H

#include "base/wxFFile.h"

#include <cstddef>
#include <string>

class wxFileInputStream;

// A binary output file, created or truncated; failures are logged.
class wxFileOutputStream
{
public:
    explicit wxFileOutputStream(const std::string& fileName);

    bool IsOk() const { return file.IsOpened() && !failed; }
    bool Write(const void* buffer, size_t size);
    // Copies the rest of source; false when a read or a write failed.
    bool Write(wxFileInputStream& source);
    // False when the file was never opened, a write failed or closing failed.
    bool Close();

private:
    wxFFile file;
    bool failed = false;
};

#endif
