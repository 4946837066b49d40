#ifndef XRESPACK_WORKFILES_H
#define XRESPACK_WORKFILES_H

#include "base/FileFunctions.h"

#include <string>

// A candidate of the work-file rule: the output file's name, "$", and the
// text; from counter 0 on the counter goes between them, with at least three
// digits and a "-" (counter -1 stands for the first candidate, without it).
// Only the counter is formatted: a "%" in the names stays a "%".
std::string WorkFileName(const std::string& outputName, const std::string& text, long counter);

// What a work file is made from: which file (by device and inode, whatever
// path names it) and whether the work file holds that file's bytes or an
// input's rewritten document. Two references share a work file only when
// their sources are equal.
struct WorkFileSource {
    bool rewritten = false;
    bool identified = false; // else the file cannot be found and path stands for it
    FileIdentity file;
    std::string path;

    static WorkFileSource Of(const std::string& path, bool rewritten);
    bool operator==(const WorkFileSource& other) const;
};

#endif
