/*
 * Gives a test its own directory and short ways to fill and inspect it by entry name.
 */
#ifndef XRESPACK_TESTS_UNIT_TEMPDIR_H
#define XRESPACK_TESTS_UNIT_TEMPDIR_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the test ends.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "xrespack-test-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so pattern holds the real name
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    // A copy would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        // With an error code remove_all reports failure without throwing a filesystem error out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    // Binds tighter than +, so messages can be joined around it without brackets.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so the file is closed when the statement ends.
        std::ofstream(*this / name, std::ios::binary) << bytes;
    }

    // The names of the entries directly inside, sorted.
    std::vector<std::string> Names() const { return NamesIn(path); }
    static std::vector<std::string> NamesIn(const std::string& dir)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, and tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Read(const std::string& name) const
    {
        // A missing file reads as an empty string.
        std::ifstream in(*this / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string path;
};

#endif
