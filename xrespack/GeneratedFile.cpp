#include "GeneratedFile.h"

GeneratedFile::GeneratedFile(const std::string& path) : ok(file.Open(path, "wt"))
{
}

void GeneratedFile::Write(const std::string& text)
{
    if (ok)
        ok = file.Write(text);
}

bool GeneratedFile::Close()
{
    if (!file.IsOpened())
        return false;
    const bool closed = file.Close();
    ok = ok && closed;
    return ok;
}
