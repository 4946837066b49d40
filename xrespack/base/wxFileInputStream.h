#ifndef XRESPACK_BASE_WXFILEINPUTSTREAM_H
#define XRESPACK_BASE_WXFILEINPUTSTREAM_H

#include "base/wxFFile.h"

#include <cstddef>
#include <string>

// A binary input file; a file that cannot be opened is logged and !IsOk().
class wxFileInputStream {
public:
    explicit wxFileInputStream(const std::string& fileName);

    bool IsOk() const { return file.IsOpened() && !file.Error(); }
    // The number of bytes read, 0 at the end or after a (logged) error.
    size_t Read(void* buffer, size_t size);

private:
    wxFFile file;
};

#endif
