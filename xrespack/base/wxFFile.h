#ifndef XRESPACK_BASE_WXFFILE_H
#define XRESPACK_BASE_WXFFILE_H

#include <cstddef>
#include <cstdio>
#include <string>

// A stdio file. Failures are logged at error level with the file's name:
// "can't open file '%s'", "Read error on file '%s'", "Write error on file
// '%s'", "can't close file '%s'"; writes to a file that is not open fail.
class wxFFile {
public:
    wxFFile() = default;
    wxFFile(const std::string& fileName, const char* mode = "r") { Open(fileName, mode); }
    wxFFile(const wxFFile&) = delete;
    wxFFile& operator=(const wxFFile&) = delete;
    ~wxFFile(); // closes an open file; use Close() to learn whether that worked

    // Modes as for fopen.
    bool Open(const std::string& fileName, const char* mode = "r");
    // Flushes and closes; an attached stream is only flushed. False (and
    // logged) when buffered data could not be written.
    bool Close();

    // Takes an open stream (such as stdout) without owning it.
    void Attach(FILE* fileStream, const std::string& name = std::string());

    bool IsOpened() const { return stream != nullptr; }
    const std::string& GetName() const { return name; }

    // Length in bytes of a plain file, -1 for anything else.
    long long Length() const;
    // Returns the number of bytes read; fewer than count at the end of the
    // file, or after an error, which is logged.
    size_t Read(void* buffer, size_t count);
    // Reads from the current position to the end; false (logged) when the
    // file could not be read in full, *data then holds what was read.
    bool ReadAll(std::string* data);
    // True only when every byte was written.
    bool Write(const void* buffer, size_t count);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }

    bool Error() const;

private:
    FILE* stream = nullptr;
    bool owned = false;
    std::string name;
};

#endif
