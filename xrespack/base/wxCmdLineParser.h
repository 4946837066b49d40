#ifndef XRESPACK_BASE_WXCMDLINEPARSER_H
#define XRESPACK_BASE_WXCMDLINEPARSER_H

#include <cstddef>
#include <string>
#include <vector>

enum wxCmdLineEntryType {
    wxCMD_LINE_SWITCH,
    wxCMD_LINE_OPTION,
    wxCMD_LINE_PARAM,
    wxCMD_LINE_NONE // ends the description table
};

enum wxCmdLineParamType { wxCMD_LINE_VAL_STRING, wxCMD_LINE_VAL_NONE };

enum { wxCMD_LINE_OPTION_MANDATORY = 0x01, wxCMD_LINE_PARAM_MULTIPLE = 0x04, wxCMD_LINE_OPTION_HELP = 0x08 };

struct wxCmdLineEntryDesc {
    wxCmdLineEntryType kind;
    const char* shortName;
    const char* longName;
    const char* description;
    wxCmdLineParamType type;
    int flags;
};

// Parses argv against a description table. Accepted forms: -v, --verbose,
// -o FILE, -oFILE, -o=FILE, --output=FILE, --output FILE, grouped switches
// (-vc) and "--" to end the options. Usage and errors go to standard error.
class wxCmdLineParser {
public:
    wxCmdLineParser(int argc, char** argv);

    // The table is copied up to its wxCMD_LINE_NONE entry.
    void SetDesc(const wxCmdLineEntryDesc* desc);

    // 0 on success, -1 when the help switch was met (reading stops there),
    // a positive count of errors otherwise. The errors met (up to the help
    // switch) are written to standard error, with showUsage after the usage
    // text, which help alone also shows.
    int Parse(bool showUsage = true);

    void Usage() const;
    std::string GetUsageString() const;

    // Looked up by short name.
    bool Found(const std::string& name) const;
    bool Found(const std::string& name, std::string* value) const;

    size_t GetParamCount() const { return params.size(); }
    std::string GetParam(size_t n = 0) const { return params.at(n); }

private:
    struct Entry {
        wxCmdLineEntryDesc desc;
        bool found = false;
        std::string value;
    };

    static std::string NamesOf(const wxCmdLineEntryDesc& desc);
    // The usage text (with showUsage), then the errors.
    void Report(const std::vector<std::string>& errors, bool showUsage) const;

    std::string programName;
    std::vector<std::string> args;
    std::vector<Entry> entries;
    std::vector<std::string> params;
};

#endif
