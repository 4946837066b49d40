#ifndef XRESPACK_OUTPUTGUARD_H
#define XRESPACK_OUTPUTGUARD_H

#include "base/FileFunctions.h"

#include <string>
#include <vector>

// The files a run writes, kept apart from the files it reads and from each
// other by the files they are (device and inode), not by the text of their
// paths, and with symbolic links followed.
class OutputGuard {
public:
    // Adds an output, its role named in messages ("output file"). False,
    // after an error naming it, when it is anything but a plain file or
    // nothing, or the same file as an output added before.
    bool Add(const std::string& role, const std::string& path);
    // True, after an error naming both, when the existing file at path is
    // one of the outputs; what describes that file in the message, such as
    // "the input file 'a.xrc'".
    bool Clashes(const std::string& path, const std::string& what);
    bool ClashFound() const { return clashFound; }

private:
    struct Output {
        std::string role;
        std::string path;
        bool exists = false;
        FileIdentity file;
        // An output still to be made is known by its directory and name.
        bool dirExists = false;
        FileIdentity dir;
        std::string name;
    };

    static bool SameFile(const Output& a, const Output& b);

    std::vector<Output> outputs;
    bool clashFound = false;
};

#endif
