/*
 * Starts child processes, waits for them and hands back their exit status and output. RunProcess
 * does the work and the xrespack and unzip helpers are built on it. Output is collected in
 * temporary files rather than pipes, so a child that writes a lot to both streams cannot block on
 * a full pipe.
 */
#include "ProcessRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// mkstemp creates the file and replaces the X's in pattern with its real name. The caller has to
// remove the file.
std::string TemporaryFile()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "xrespack-run-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        std::abort();
    close(fd);
    return pattern;
}

} // namespace

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& cwd, const std::string& stdoutPath)
{
    const std::string outFile = stdoutPath.empty() ? TemporaryFile() : stdoutPath;
    const std::string errFile = TemporaryFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // There is no O_CREAT, so the target must already exist. File actions run in the order added:
    // a relative stdoutPath is opened before the change to cwd.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; the closing null marks the end
    // of the list.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    ProcessResult result;
    pid_t child = 0;
    // If the spawn fails or a signal ends the child, status keeps its initial -1.
    if (posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.err = ReadFileBytes(errFile);
    if (stdoutPath.empty()) {
        result.out = ReadFileBytes(outFile);
        std::remove(outFile.c_str());
    }
    std::remove(errFile.c_str());
    return result;
}

ProcessResult RunXrespack(const std::vector<std::string>& args, const std::string& cwd, const std::string& stdoutPath)
{
    std::vector<std::string> argv = { XRESPACK_PROGRAM };
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, cwd, stdoutPath);
}

std::vector<std::string> ArchiveMembers(const std::string& archive)
{
    std::istringstream listing(RunProcess({ "unzip", "-Z1", archive }, ".").out);
    std::vector<std::string> members;
    for (std::string line; std::getline(listing, line);)
        members.push_back(line);
    return members;
}

std::string ArchiveMember(const std::string& archive, const std::string& member)
{
    return RunProcess({ "unzip", "-p", archive, member }, ".").out;
}

std::vector<std::string> FilesBelow(const std::string& dir)
{
    std::vector<std::string> files;
    // Only non-directories are listed, so an empty directory leaves no trace in the result.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (!entry.is_directory())
            files.push_back(std::filesystem::relative(entry.path(), dir).string());
    // Directory iteration has no fixed order; sorting makes two listings comparable with ==.
    std::sort(files.begin(), files.end());
    return files;
}
