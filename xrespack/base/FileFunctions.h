#ifndef XRESPACK_BASE_FILEFUNCTIONS_H
#define XRESPACK_BASE_FILEFUNCTIONS_H

#include <string>

constexpr char wxFILE_SEP_PATH = '/';

// dir, the separator unless dir ends in one, and name.
std::string JoinPath(const std::string& dir, const std::string& name);

// True for an existing plain file (a directory does not count).
bool wxFileExists(const std::string& path);
bool wxRemoveFile(const std::string& path);

// On failure logs "Failed to get the working directory" as a system error
// and returns the empty string.
std::string wxGetCwd();
bool wxSetWorkingDirectory(const std::string& dir);

#endif
