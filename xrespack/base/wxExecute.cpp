#include "base/wxExecute.h"

#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

long wxExecute(const std::vector<std::string>& argv, const std::string& workingDir)
{
    std::string command;
    for (const std::string& arg : argv)
        command += (command.empty() ? "" : " ") + arg;
    if (argv.empty()) {
        wxLogError("Execution of command '' failed");
        return -1;
    }

    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

    // The child writes to the same console: what we buffered goes first.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    int error = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        wxLogSysError(error, "Execution of command '" + command + "' failed");
        return -1;
    }

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            wxLogSysError("Execution of command '" + command + "' failed");
            return -1;
        }
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
