/*
 * Records what each output path leads to when it is added, then compares later outputs and files
 * to be read with those records. A match in Add or Clashes sets clashFound, which nothing here
 * resets, so a caller can test it once after a whole batch of files.
 */
#include "OutputGuard.h"

#include "GeneratedFile.h"
#include "base/FileFunctions.h"
#include "base/wxFileName.h"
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
    const wxFileName targetName(target);
    // A bare file name has an empty directory part, so the current directory is identified in its
    // place.
    output.dirExists = GetFileIdentity(targetName.GetPath().empty() ? "." : targetName.GetPath(), &output.dir);
    output.name = targetName.GetFullName();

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
    // Names count only when both files are still to be made: "new.cpp" and "./new.cpp" then match
    // by directory identity and name.
    if (a.exists || b.exists)
        return a.exists && b.exists && a.file == b.file;
    return a.dirExists && b.dirExists && a.dir == b.dir && a.name == b.name;
}
