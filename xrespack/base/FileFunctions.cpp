#include "base/FileFunctions.h"

#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
        buffer.resize(buffer.size() * 2);
    }
}

bool wxSetWorkingDirectory(const std::string& dir)
{
    return chdir(dir.c_str()) == 0;
}
