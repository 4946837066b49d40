#ifndef XRESPACK_BASE_WXFILEOUTPUTSTREAM_H
#define XRESPACK_BASE_WXFILEOUTPUTSTREAM_H

#include <cstddef>

class wxFile;
class wxFileInputStream;

// Writes to a file made by wxFile::Create; failures are logged by the file.
class wxFileOutputStream {
public:
    explicit wxFileOutputStream(wxFile& file);

    bool IsOk() const;
    bool Write(const void* buffer, size_t size);
    // Copies the rest of source; false when a read or a write failed.
    bool Write(wxFileInputStream& source);
    // Closes the file; false when it was never open, a write failed or
    // closing failed.
    bool Close();

private:
    wxFile& file;
    bool failed = false;
};

#endif
