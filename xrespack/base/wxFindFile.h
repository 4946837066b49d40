#ifndef XRESPACK_BASE_WXFINDFILE_H
#define XRESPACK_BASE_WXFINDFILE_H

#include <string>

enum {
    wxFILE = 1 // plain files only: no directories, no hidden files
};

// Wildcard search ("*" and "?" in the file-name part of the pattern only).
// Each match is the pattern's directory part ("." when it has none), a
// separator unless that part ends in one, and the file name, in the order
// of the directory listing. The empty string means no (further) match.
// wxFindFirstFile starts a new search, wxFindNextFile continues the last one.
// A directory that is missing gives no match; one that cannot be read for
// another reason is logged as "Can not enumerate files in directory '%s'"
// and sets *failed.
std::string wxFindFirstFile(const std::string& pattern, int flags = wxFILE, bool* failed = nullptr);
std::string wxFindNextFile();

// True when name matches the pattern of "*" and "?" as a whole.
bool wxMatchWild(const std::string& pattern, const std::string& name);

#endif
