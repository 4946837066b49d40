/*
 * Splits a path into directory, name and extension and joins them again without loss of a trailing
 * dot. Normalize works on the joined text: it expands variables and "~", makes the path absolute,
 * reduces its parts and hands the result back to Assign. Only the environment, the user database
 * and the current directory are consulted, so the path itself need not exist.
 */
#include "base/wxFileName.h"

#include "base/FileFunctions.h"
#include "base/wxExpandEnvVars.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

void wxFileName::Assign(const std::string& fullPath)
{
    SplitPath(fullPath, &dir, &name, &ext);
    size_t slash = fullPath.rfind(wxFILE_SEP_PATH);
    std::string fullName = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    // The search starts at 1 so that a leading dot does not count: ".profile" gives false, while
    // "a." gives true with an empty ext.
    hasExt = fullName.find('.', 1) != std::string::npos;
}

void wxFileName::SplitPath(const std::string& fullPath, std::string* path, std::string* name, std::string* ext)
{
    size_t slash = fullPath.rfind(wxFILE_SEP_PATH);
    std::string fullName;
    if (slash == std::string::npos) {
        fullName = fullPath;
        if (path)
            path->clear();
    } else {
        fullName = fullPath.substr(slash + 1);
        if (path)
            *path = fullPath.substr(0, slash == 0 ? 1 : slash);
    }
    size_t dot = fullName.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        if (name)
            *name = fullName;
        if (ext)
            ext->clear();
    } else {
        if (name)
            *name = fullName.substr(0, dot);
        if (ext)
            *ext = fullName.substr(dot + 1);
    }
}

std::string wxFileName::GetFullName() const
{
    return hasExt ? name + "." + ext : name;
}

std::string wxFileName::GetFullPath() const
{
    if (dir.empty())
        return GetFullName();
    // A root directory already ends in the separator; adding another would give "//etc".
    if (dir.back() == wxFILE_SEP_PATH)
        return dir + GetFullName();
    return dir + wxFILE_SEP_PATH + GetFullName();
}

namespace {

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return home;
    // Used when HOME is unset or empty; "/" is the last resort.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

} // namespace

bool wxFileName::Normalize()
{
    std::string path = wxExpandEnvVars(GetFullPath());
    // Tested after the expansion, so a "~/" that comes from a variable's value counts too. A form
    // such as "~name" stays as it is.
    if (path == "~" || path.compare(0, 2, "~/") == 0)
        path = HomeDirectory() + path.substr(1);
    if (path.empty() || path[0] != wxFILE_SEP_PATH) {
        std::string cwd = wxGetCwd();
        // Returning before Assign leaves all the fields untouched.
        if (cwd.empty())
            return false;
        path = cwd + wxFILE_SEP_PATH + path;
    }

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(wxFILE_SEP_PATH, start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        // Each ".." drops the part before it, or nothing at the root: "/a/./b//../c" becomes
        // "/a/c". This works on the text alone, without looking at symbolic links.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string normal;
    for (const std::string& part : parts)
        normal += wxFILE_SEP_PATH + part;
    if (normal.empty())
        normal = std::string(1, wxFILE_SEP_PATH);
    Assign(normal);
    return true;
}
