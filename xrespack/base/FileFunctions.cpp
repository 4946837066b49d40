/*
 * Wraps POSIX path and directory calls so that results come back as values, with only wxGetCwd
 * logging its failure. The stat-based queries look through symbolic links, while the lstat-based
 * ones see the link itself. The working directory belongs to the whole process, so changing it
 * alters what every relative path here names.
 */
#include "base/FileFunctions.h"

#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty() || dir.back() == wxFILE_SEP_PATH)
        return dir + name;
    return dir + wxFILE_SEP_PATH + name;
}

bool wxFileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool wxRemoveFile(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

std::string wxGetCwd()
{
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            return buffer.data();
        if (errno != ERANGE) {
            wxLogSysError("Failed to get the working directory");
            return std::string();
        }
        // ERANGE means only that the path did not fit, so 4096 grows to 8192 and so on; other
        // errors end the loop.
        buffer.resize(buffer.size() * 2);
    }
}

bool wxSetWorkingDirectory(const std::string& dir)
{
    return chdir(dir.c_str()) == 0;
}

bool EntryExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool GetFileIdentity(const std::string& path, FileIdentity* identity)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    identity->device = info.st_dev;
    identity->inode = info.st_ino;
    return true;
}

bool FollowLinks(const std::string& path, std::string* target)
{
    // As many links as the system itself follows in one path.
    constexpr int maxLinks = 40;
    std::string current = path;
    // The extra turn lets the entry behind the fortieth link be examined. A retry also uses up a
    // turn, so the loop ends even if a link keeps changing.
    for (int followed = 0; followed <= maxLinks; ++followed) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        std::vector<char> text(static_cast<size_t>(info.st_size) + 2);
        const ssize_t length = readlink(current.c_str(), text.data(), text.size());
        // readlink cuts long text silently and adds no terminator, so a completely filled buffer
        // may hold only part of the target.
        if (length < 0 || static_cast<size_t>(length) >= text.size()) {
            // Changed under our feet: look at it again.
            continue;
        }
        const std::string linkText(text.data(), static_cast<size_t>(length));
        // Relative link text counts from the link's own directory: "out/a" holding "b" leads to
        // "out/b".
        const size_t separator = current.rfind(wxFILE_SEP_PATH);
        if (linkText.empty() || linkText[0] == wxFILE_SEP_PATH || separator == std::string::npos)
            current = linkText;
        else
            current = current.substr(0, separator + 1) + linkText;
    }
    errno = ELOOP;
    return false;
}

std::string DescribeNonPlainEntry(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return std::string();
    if (S_ISDIR(info.st_mode))
        return "a directory";
    if (S_ISFIFO(info.st_mode))
        return "a FIFO";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    if (S_ISCHR(info.st_mode))
        return "a character device";
    if (S_ISBLK(info.st_mode))
        return "a block device";
    if (S_ISLNK(info.st_mode))
        return "a symbolic link";
    return "not a plain file";
}
