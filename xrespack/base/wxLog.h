#ifndef XRESPACK_BASE_WXLOG_H
#define XRESPACK_BASE_WXLOG_H

#include <string>

enum wxLogLevel
{
    wxLOG_Error,
    wxLOG_Message,
    wxLOG_Verbose
};

// Writes log lines to standard error: a time stamp, ": ", for errors
// "Error: ", then the text. Texts are taken as they are, never as formats.
class wxLog
{
public:
    static void OnLog(wxLogLevel level, const std::string& text);
    static void SetVerbose(bool verbose);
};

void wxLogError(const std::string& text);
// Appends the text of the current errno: " (error N: reason)".
void wxLogSysError(const std::string& text);
// Appends the text of the given error number.
void wxLogSysError(int errorNumber, const std::string& text);
void wxLogMessage(const std::string& text);
// Shown only after wxLog::SetVerbose(true).
void wxLogVerbose(const std::string& text);

#endif
