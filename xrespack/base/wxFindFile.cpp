/*
 * Finds files by wildcard. wxFindFirstFile reads the whole directory, keeps the entries that pass
 * wxMatchWild and Accepts, and wxFindNextFile then hands them out one by one. Both share the
 * single static search, so a new search discards the rest of the previous one and searches cannot
 * be nested.
 */
#include "base/wxFindFile.h"

#include "base/FileFunctions.h"
#include "base/wxFileName.h"
#include "base/wxLog.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The matches of the last wxFindFirstFile, taken at once so that files the
// caller creates meanwhile do not join the search.
struct Search {
    std::vector<std::string> matches;
    size_t nextMatch = 0;
} search;

bool Accepts(const std::string& path, const std::string& fileName, int flags)
{
    // This also drops "." and "..", which directory listings contain.
    if (fileName[0] == '.')
        return false;
    struct stat info;
    // stat follows symbolic links, so a link to a plain file is accepted and one that leads
    // nowhere is not.
    if (stat(path.c_str(), &info) != 0)
        return false;
    return (flags & wxFILE) && S_ISREG(info.st_mode);
}

} // namespace

bool wxMatchWild(const std::string& pattern, const std::string& name)
{
    // Greedy matching with a single backtrack point for the last "*".
    size_t p = 0, n = 0, star = std::string::npos, starMatch = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The "*" first stands for nothing; starMatch records where the text after it was
            // tried.
            star = p++;
            starMatch = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last "*" takes one more character. With "*ab" and "aab", "b" fails
            // against the second "a", so matching resumes at n = 1 and succeeds.
            p = star + 1;
            n = ++starMatch;
        } else {
            return false;
        }
    }
    // Stars left over at the end match the empty rest.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string wxFindFirstFile(const std::string& pattern, int flags, bool* failed)
{
    if (failed != nullptr)
        *failed = false;
    search = Search();
    std::string dir;
    wxFileName::SplitPath(pattern, &dir, nullptr, nullptr);
    size_t slash = pattern.rfind(wxFILE_SEP_PATH);
    std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (dir.empty())
        dir = ".";
    std::string prefix = dir.back() == wxFILE_SEP_PATH ? dir : dir + wxFILE_SEP_PATH;

    // A pattern that ends in a separator names no file, so the directory is not even opened.
    if (!namePattern.empty()) {
        if (DIR* listing = opendir(dir.c_str())) {
            while (const dirent* entry = readdir(listing)) {
                std::string fileName = entry->d_name;
                if (wxMatchWild(namePattern, fileName) && Accepts(prefix + fileName, fileName, flags))
                    search.matches.push_back(prefix + fileName);
            }
            closedir(listing);
        } else if (errno != ENOENT) {
            wxLogSysError("Can not enumerate files in directory '" + dir + "'");
            if (failed != nullptr)
                *failed = true;
        }
    }
    return wxFindNextFile();
}

std::string wxFindNextFile()
{
    // Once the matches are used up, further calls keep returning the empty string.
    if (search.nextMatch >= search.matches.size())
        return std::string();
    return search.matches[search.nextMatch++];
}
