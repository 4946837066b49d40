#ifndef XRESPACK_BASE_FILEFUNCTIONS_H
#define XRESPACK_BASE_FILEFUNCTIONS_H

#include <string>
#include <sys/types.h>

constexpr char wxFILE_SEP_PATH = '/';

// dir, the separator unless dir ends in one, and name; an empty dir, the
// current directory, gives name alone.
std::string JoinPath(const std::string& dir, const std::string& name);

// True for an existing plain file (a directory does not count).
bool wxFileExists(const std::string& path);
bool wxRemoveFile(const std::string& path);

// On failure logs "Failed to get the working directory" as a system error
// and returns the empty string.
std::string wxGetCwd();
bool wxSetWorkingDirectory(const std::string& dir);

// True when the directory holds an entry of that name of any kind: a file,
// a directory, a symbolic link (even one that leads nowhere), a pipe.
bool EntryExists(const std::string& path);

// Which file a path names, whatever path leads to it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// False when path names no file (symbolic links are followed).
bool GetFileIdentity(const std::string& path, FileIdentity* identity);

// Follows the symbolic links at the end of path, one after the other, to
// the entry they lead to (which need not exist); a path that is no link is
// its own target. False, with errno ELOOP, for links that go round.
bool FollowLinks(const std::string& path, std::string* target);

// What kind of entry path is, for messages: "a directory", "a FIFO", ...;
// empty for a plain file and for no entry at all.
std::string DescribeNonPlainEntry(const std::string& path);

#endif
