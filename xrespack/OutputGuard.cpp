#include "OutputGuard.h"

#include "GeneratedFile.h"
#include "base/FileFunctions.h"
#include "base/wxLog.h"

bool OutputGuard::Add(const std::string& role, const std::string& path)
{
    Output output;
    output.role = role;
    output.path = path;
    std::string target;
    if (!GeneratedFile::FindTarget(path, &target))
        return false;
    output.exists = GetFileIdentity(target, &output.file);
    const size_t separator = target.rfind(wxFILE_SEP_PATH);
    const std::string dir = separator == std::string::npos ? "." : target.substr(0, separator + 1);
    output.dirExists = GetFileIdentity(dir, &output.dir);
    output.name = target.substr(separator + 1);

    for (const Output& earlier : outputs)
        if (SameFile(earlier, output)) {
            wxLogError("The " + role + " '" + path + "' is the " + earlier.role + " '" + earlier.path + "'");
            clashFound = true;
            return false;
        }
    outputs.push_back(output);
    return true;
}

bool OutputGuard::Clashes(const std::string& path, const std::string& what)
{
    FileIdentity file;
    if (!GetFileIdentity(path, &file))
        return false;
    for (const Output& output : outputs)
        if (output.exists && output.file == file) {
            wxLogError("The " + output.role + " '" + output.path + "' is " + what);
            clashFound = true;
            return true;
        }
    return false;
}

bool OutputGuard::SameFile(const Output& a, const Output& b)
{
    if (a.exists || b.exists)
        return a.exists && b.exists && a.file == b.file;
    return a.dirExists && b.dirExists && a.dir == b.dir && a.name == b.name;
}
