/*
 * Answers questions about a directory entry itself, never the target of a symbolic link, and
 * renames entries; an lstat that fails for any reason, not just absence, reads as false.
 */
#include "base/FileEntry.h"

#include "base/wxLog.h"

#include <cstdio>
#include <sys/stat.h>

bool EntryExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool IsDirectoryEntry(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool wxRenameFile(const std::string& oldName, const std::string& newName)
{
    if (std::rename(oldName.c_str(), newName.c_str()) == 0)
        return true;
    wxLogSysError("File '" + oldName + "' couldn't be renamed '" + newName + "'");
    return false;
}
