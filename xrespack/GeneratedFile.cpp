#include "GeneratedFile.h"

GeneratedFile::GeneratedFile(const std::string& path) : ok(file.Open(path, "wt"))
{
}

void GeneratedFile::Write(const std::string& text)
{
    Write(text.data(), text.size());
}

void GeneratedFile::Write(const char* text, size_t size)
{
    if (ok)
        ok = file.Write(text, size);
}

bool GeneratedFile::Close()
{
    if (!file.IsOpened())
        return false;
    const bool closed = file.Close();
    ok = ok && closed;
    return ok;
}
