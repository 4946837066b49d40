#ifndef FUZZ_XRESPACK_FUZZWORKDIR_H
#define FUZZ_XRESPACK_FUZZWORKDIR_H

#include <cstddef>
#include <cstdint>
#include <string>

// A temporary directory for the whole fuzzing process, removed at its end.
// Every input is written to a file in it, since xrespack reads files.
class FuzzWorkDir {
public:
    FuzzWorkDir();
    ~FuzzWorkDir();

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    // Aborts when the file cannot be written: the run would test nothing.
    void WriteFile(const std::string& name, const uint8_t* data, size_t size) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    void MakeDirectory(const std::string& name) const;
    // The names directly inside the subdirectory, sorted.
    std::string ListDirectory(const std::string& name) const;
    // Removes every entry inside the subdirectory.
    void EmptyDirectory(const std::string& name) const;

private:
    std::string path;
};

#endif
