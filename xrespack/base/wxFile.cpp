/*
 * Creates a new file and writes it through a raw descriptor, with fd at -1 whenever none is open.
 */
#include "base/wxFile.h"

#include "base/wxLog.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

wxFile::~wxFile()
{
    if (fd >= 0)
        close(fd);
}

bool wxFile::Create(const std::string& path)
{
    return Create(path, path);
}

bool wxFile::Create(const std::string& path, const std::string& shownName)
{
    if (IsOpened())
        Close();
    name = shownName;
    // O_EXCL makes an existing entry an error, and O_CLOEXEC keeps the descriptor from programs
    // started later through exec.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd >= 0;
}

bool wxFile::Write(const void* buffer, size_t count)
{
    if (fd < 0)
        return false;
    const char* data = static_cast<const char*>(buffer);
    // write may take only part of the data: if 4 of 10 bytes go out, the next round offers the
    // other 6.
    while (count > 0) {
        const ssize_t written = write(fd, data, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            wxLogSysError("Write error on file '" + name + "'");
            return false;
        }
        data += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

bool wxFile::Close()
{
    if (fd < 0)
        return true;
    const int closing = fd;
    // Cleared before closing, so the destructor cannot close the same number again after a
    // failure.
    fd = -1;
    if (close(closing) != 0) {
        wxLogSysError("can't close file '" + name + "'");
        return false;
    }
    return true;
}
