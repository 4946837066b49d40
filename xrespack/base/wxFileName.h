#ifndef XRESPACK_BASE_WXFILENAME_H
#define XRESPACK_BASE_WXFILENAME_H

#include <string>

// A file name split into directory, name and extension ("/" separates).
class wxFileName {
public:
    wxFileName() = default;
    explicit wxFileName(const std::string& fullPath) { Assign(fullPath); }

    void Assign(const std::string& fullPath);

    // Expands environment variables (see wxExpandEnvVars), then a leading "~"
    // (or "~/") to the home directory, makes the path absolute against the
    // current directory and resolves ".", ".." and repeated separators. False,
    // and the name left as it was, when a relative path meets a current
    // directory that cannot be determined.
    bool Normalize();

    std::string GetFullPath() const;
    // The directory part, as SplitPath gives it.
    const std::string& GetPath() const { return dir; }
    const std::string& GetName() const { return name; }
    // The name with its extension.
    std::string GetFullName() const;

    // The directory part is empty for a path without a separator and "/" for
    // a file in the root; the extension follows the last "." of the file
    // name unless that dot starts it (".profile" has no extension).
    static void SplitPath(const std::string& fullPath, std::string* path, std::string* name, std::string* ext);

private:
    std::string dir;
    std::string name;
    std::string ext;
    bool hasExt = false; // "a." has an empty extension, "a" none
};

#endif
