/*
 * Reads a file in binary mode, leaving buffering and logging to wxFFile.
 */
#include "base/wxFileInputStream.h"

wxFileInputStream::wxFileInputStream(const std::string& fileName)
{
    file.Open(fileName, "rb");
}

size_t wxFileInputStream::Read(void* buffer, size_t size)
{
    return file.Read(buffer, size);
}
