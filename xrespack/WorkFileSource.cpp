/*
 * Identifies a source by device and inode when it can be found and by its path otherwise, so two
 * hard links to one file compare equal.
 */
#include "WorkFileSource.h"

WorkFileSource WorkFileSource::Of(const std::string& path, bool rewritten)
{
    WorkFileSource source;
    source.rewritten = rewritten;
    source.identified = GetFileIdentity(path, &source.file);
    source.path = path;
    return source;
}

bool WorkFileSource::operator==(const WorkFileSource& other) const
{
    if (rewritten != other.rewritten || identified != other.identified)
        return false;
    return identified ? file == other.file : path == other.path;
}
