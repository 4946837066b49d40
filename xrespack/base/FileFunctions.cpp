#include "base/FileFunctions.h"

#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (!dir.empty() && dir.back() == wxFILE_SEP_PATH)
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
        buffer.resize(buffer.size() * 2);
    }
}

bool wxSetWorkingDirectory(const std::string& dir)
{
    return chdir(dir.c_str()) == 0;
}
