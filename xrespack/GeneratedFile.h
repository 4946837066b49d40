#ifndef XRESPACK_GENERATEDFILE_H
#define XRESPACK_GENERATEDFILE_H

#include "base/wxFile.h"

#include <cstddef>
#include <string>
#include <vector>

// An output file. It is written whole under a temporary name beside the file
// it replaces and renamed onto it only when complete and closed without
// error; after any failure the temporary file is removed, so the path never
// holds a partial file. A symbolic link at the path is followed: the file
// where it leads is replaced and the link stays. After the first failure
// (logged) nothing more is written. Messages name the output's path, never
// the temporary name.
class GeneratedFile {
public:
    // The temporary name is the replaced file's name, "$", a counter where
    // needed and temporaryText, made exclusively and never one of namesInUse.
    explicit GeneratedFile(const std::string& path, const std::vector<std::string>& namesInUse = {},
        const std::string& temporaryText = ".tmp");
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;
    ~GeneratedFile(); // removes a temporary file that was not put in place

    bool IsOk() const { return ok; }
    void Write(const std::string& text);
    void Write(const char* data, size_t size);
    // True only when every byte reached the file and it took its place.
    bool Close();

    // For an output that another program completes: Close without putting
    // the file in place; that program then writes the temporary file...
    bool CloseTemporary();
    const std::string& GetTemporaryPath() const { return temporaryPath; }
    // ...and Commit puts it in place.
    bool Commit();

    // The file that writing path replaces: path itself or the end of the
    // symbolic links at it. False, after an error naming path, when that is
    // anything but a plain file or nothing, or the links go round.
    static bool FindTarget(const std::string& path, std::string* target);

private:
    bool Flush();
    void Discard();

    std::string path;
    std::string targetPath;
    std::string temporaryPath;
    wxFile file;
    std::string buffer;
    bool ok = false;
};

#endif
