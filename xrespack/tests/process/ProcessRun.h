#ifndef XRESPACK_TESTS_PROCESS_PROCESSRUN_H
#define XRESPACK_TESTS_PROCESS_PROCESSRUN_H

#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] (searched in PATH) with these arguments in directory cwd, no
// shell involved, and collects its exit status and both output streams;
// standard output goes to stdoutPath instead when one is given.
ProcessResult RunProcess(
    const std::vector<std::string>& argv, const std::string& cwd, const std::string& stdoutPath = std::string());

// Runs the xrespack under test.
ProcessResult RunXrespack(
    const std::vector<std::string>& args, const std::string& cwd, const std::string& stdoutPath = std::string());

// The member names of a zip archive, in archive order.
std::vector<std::string> ArchiveMembers(const std::string& archive);
// The bytes of one member.
std::string ArchiveMember(const std::string& archive, const std::string& member);

// Every file below dir as a path relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& dir);

std::string ReadFileBytes(const std::string& path);

#endif
