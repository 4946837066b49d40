/*
 * Creates a uniquely named directory under the system's temporary path, fills, lists and empties
 * it on request, and deletes the tree on destruction. Names are resolved against that directory
 * through operator/. Failure to create or write something aborts the process through Fail, whereas
 * errors in the final removal are dropped.
 */
#include "FuzzWorkDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz work directory: %s\n", what.c_str());
    std::abort();
}

} // namespace

FuzzWorkDir::FuzzWorkDir()
{
    // mkdtemp replaces the X's in place, so the string holds the real path only after the call.
    std::string pattern = (fs::temp_directory_path() / "xrespack-fuzz-XXXXXX").string();
    if (mkdtemp(&pattern[0]) == nullptr)
        Fail("cannot create " + pattern);
    path = pattern;
}

FuzzWorkDir::~FuzzWorkDir()
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void FuzzWorkDir::WriteFile(const std::string& name, const uint8_t* data, size_t size) const
{
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    if (!out)
        Fail("cannot write " + name);
}

void FuzzWorkDir::WriteFile(const std::string& name, const std::string& text) const
{
    WriteFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void FuzzWorkDir::MakeDirectory(const std::string& name) const
{
    std::error_code error;
    fs::create_directories(*this / name, error);
    if (error)
        Fail("cannot create " + name);
}

std::string FuzzWorkDir::ListDirectory(const std::string& name) const
{
    // Directory iteration has no fixed order; the set makes the list comparable with a fixed
    // string.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(*this / name))
        names.insert(entry.path().filename().string());
    std::string list;
    for (const std::string& entry : names)
        list += entry + " ";
    return list;
}

void FuzzWorkDir::EmptyDirectory(const std::string& name) const
{
    for (const fs::directory_entry& entry : fs::directory_iterator(*this / name))
        fs::remove_all(entry.path());
}
