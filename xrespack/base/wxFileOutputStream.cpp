/*
 * Writes to a borrowed wxFile, which must outlive this object. The first failed write is
 * remembered, so later writes are refused and Close returns false even if closing works.
 */
#include "base/wxFileOutputStream.h"

#include "base/wxFile.h"
#include "base/wxFileInputStream.h"

wxFileOutputStream::wxFileOutputStream(wxFile& file)
    : file(file)
{
}

bool wxFileOutputStream::IsOk() const
{
    return file.IsOpened() && !failed;
}

bool wxFileOutputStream::Write(const void* buffer, size_t size)
{
    if (!IsOk())
        return false;
    if (!file.Write(buffer, size))
        failed = true;
    return !failed;
}

bool wxFileOutputStream::Write(wxFileInputStream& source)
{
    char chunk[65536];
    while (size_t read = source.Read(chunk, sizeof chunk))
        if (!Write(chunk, read))
            return false;
    // Read gives 0 at the end as well as after an error; the source's state tells which it was.
    return source.IsOk() && IsOk();
}

bool wxFileOutputStream::Close()
{
    if (!file.IsOpened())
        return false;
    bool closed = file.Close();
    return closed && !failed;
}
