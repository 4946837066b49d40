/*
 * Wraps one stdio stream that is either opened here and owned, or attached and only borrowed; the
 * owned flag decides whether closing reaches fclose. Open and Attach first close what was held, so
 * one object can serve several files in turn. Failed opens, reads, writes and closes are logged
 * under the stored name.
 */
#include "base/wxFFile.h"

#include "base/wxLog.h"

#include <cerrno>
#include <sys/stat.h>

wxFFile::~wxFFile()
{
    if (owned && stream != nullptr)
        std::fclose(stream);
}

bool wxFFile::Open(const std::string& fileName, const char* mode)
{
    if (IsOpened())
        Close();
    name = fileName;
    stream = std::fopen(fileName.c_str(), mode);
    if (stream == nullptr) {
        wxLogSysError("can't open file '" + fileName + "'");
        return false;
    }
    owned = true;
    return true;
}

bool wxFFile::Close()
{
    if (stream == nullptr)
        return true;
    // The error flag is tested too, because a write that failed earlier leaves it set even when
    // this flush succeeds.
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    int flushError = errno;
    // An owned stream is closed even after a failed flush, so it is always released; the error of
    // fclose is taken only when nothing failed before it.
    if (owned && std::fclose(stream) != 0 && ok) {
        ok = false;
        flushError = errno;
    }
    stream = nullptr;
    owned = false;
    if (!ok)
        wxLogSysError(flushError, "can't close file '" + name + "'");
    return ok;
}

void wxFFile::Attach(FILE* fileStream, const std::string& fileName)
{
    if (IsOpened())
        Close();
    stream = fileStream;
    owned = false;
    name = fileName;
}

long long wxFFile::Length() const
{
    struct stat info;
    if (stream == nullptr || fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

size_t wxFFile::Read(void* buffer, size_t count)
{
    if (stream == nullptr)
        return 0;
    size_t read = std::fread(buffer, 1, count, stream);
    if (read < count && std::ferror(stream))
        wxLogSysError("Read error on file '" + name + "'");
    return read;
}

bool wxFFile::ReadAll(std::string* data)
{
    data->clear();
    if (stream == nullptr)
        return false;
    // Length is the size of the whole file, not of what remains. From position 40 in a 100-byte
    // file the buffer grows to 100, Read returns 60 and the second resize trims it to 60.
    long long length = Length();
    if (length > 0) {
        data->resize(static_cast<size_t>(length));
        data->resize(Read(data->data(), data->size()));
    }
    // Whatever lies past that length (a stream without one, a file that
    // grew) is read too.
    char chunk[65536];
    while (!std::ferror(stream))
        if (size_t more = Read(chunk, sizeof chunk))
            data->append(chunk, more);
        else
            break;
    return !std::ferror(stream);
}

bool wxFFile::Write(const void* buffer, size_t count)
{
    if (stream == nullptr)
        return false;
    if (count == 0)
        return true;
    if (std::fwrite(buffer, 1, count, stream) != count) {
        wxLogSysError("Write error on file '" + name + "'");
        return false;
    }
    return true;
}

bool wxFFile::Error() const
{
    return stream != nullptr && std::ferror(stream);
}
