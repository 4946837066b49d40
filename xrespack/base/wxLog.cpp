/*
 * Writes each error to stderr as one line; both wxLogSysError forms add the error number and its
 * reason, then pass through wxLogError.
 */
#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    char text[32] = "";
    // If the local time cannot be had, the stamp stays empty and the message still goes out.
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace

void wxLogError(const std::string& text)
{
    const std::string line = TimeStamp() + ": Error: " + text + '\n';
    // Our own progress lines on stdout must come before this one.
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void wxLogSysError(const std::string& text)
{
    // errno is read here, so callers must log before another call can change it.
    wxLogSysError(errno, text);
}

void wxLogSysError(int errorNumber, const std::string& text)
{
    wxLogError(text + " (error " + std::to_string(errorNumber) + ": " + std::strerror(errorNumber) + ")");
}
