#ifndef XRESPACK_BASE_WXFILE_H
#define XRESPACK_BASE_WXFILE_H

#include <cstddef>
#include <string>

// A new file, written through the one descriptor that made it. Creating never
// goes through a symbolic link and never opens an entry that was there, so
// nothing but the file made here is written.
class wxFile {
public:
    wxFile() = default;
    wxFile(const wxFile&) = delete;
    wxFile& operator=(const wxFile&) = delete;
    ~wxFile(); // closes an open file; use Close() to learn whether that worked

    // False, with errno EEXIST, when the name is taken by any entry (a file,
    // a directory, a link, even one that leads nowhere); other failures
    // leave their errno. Nothing is logged here. Messages about the file
    // name it as shownName (by default its path).
    bool Create(const std::string& path);
    bool Create(const std::string& path, const std::string& shownName);

    bool IsOpened() const { return fd >= 0; }

    // True only when every byte was written; a failure is logged as
    // "Write error on file '%s'".
    bool Write(const void* buffer, size_t count);
    // False, logged as "can't close file '%s'", when closing fails.
    bool Close();

private:
    int fd = -1;
    std::string name;
};

#endif
