#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

bool verboseLogging = false;

std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace

void wxLog::OnLog(wxLogLevel level, const std::string& text)
{
    if (level == wxLOG_Verbose && !verboseLogging)
        return;
    std::string line = TimeStamp() + ": ";
    if (level == wxLOG_Error)
        line += "Error: ";
    line += text;
    line += '\n';
    // Our own progress lines on stdout must come before this one.
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void wxLog::SetVerbose(bool verbose)
{
    verboseLogging = verbose;
}

void wxLogError(const std::string& text)
{
    wxLog::OnLog(wxLOG_Error, text);
}

void wxLogSysError(const std::string& text)
{
    wxLogSysError(errno, text);
}

void wxLogSysError(int errorNumber, const std::string& text)
{
    wxLog::OnLog(wxLOG_Error, text + " (error " + std::to_string(errorNumber) + ": " +
                                  std::strerror(errorNumber) + ")");
}

void wxLogMessage(const std::string& text)
{
    wxLog::OnLog(wxLOG_Message, text);
}

void wxLogVerbose(const std::string& text)
{
    wxLog::OnLog(wxLOG_Verbose, text);
}
