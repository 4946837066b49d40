#ifndef XRESPACK_ZIPARCHIVEWRITER_H
#define XRESPACK_ZIPARCHIVEWRITER_H

#include <string>
#include <vector>

// The zip command that packs the work files, named relative to the current
// directory, into archive: best compression, each file stored under its name
// alone, quiet unless verbose.
std::vector<std::string> ZipCommand(
    const std::string& archive, const std::vector<std::string>& workFiles, bool verbose);

#endif
