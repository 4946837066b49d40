#ifndef XRESPACK_WORKFILESOURCE_H
#define XRESPACK_WORKFILESOURCE_H

#include "base/FileFunctions.h"

#include <string>

// What a work file is made from: which file (by device and inode, whatever
// path names it) and whether the work file holds that file's bytes or an
// input's rewritten document. Two references share a work file only when
// their sources are equal.
struct WorkFileSource
{
    bool rewritten = false;
    bool identified = false; // else the file cannot be found and path stands for it
    FileIdentity file;
    std::string path;

    static WorkFileSource Of(const std::string& path, bool rewritten);
    bool operator==(const WorkFileSource& other) const;
};

#endif
