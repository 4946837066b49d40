#ifndef XRESPACK_BASE_FILEENTRY_H
#define XRESPACK_BASE_FILEENTRY_H

#include <string>

// True when the directory holds an entry of that name of any kind: a file,
// a directory, a symbolic link (even one that leads nowhere), a pipe.
bool EntryExists(const std::string& path);
// True for a directory itself; a symbolic link to one is not followed.
bool IsDirectoryEntry(const std::string& path);

// Replaces newName by oldName, in one step; logs and returns false on failure.
bool wxRenameFile(const std::string& oldName, const std::string& newName);

#endif
