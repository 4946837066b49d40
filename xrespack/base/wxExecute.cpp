#include "base/wxExecute.h"

#include "base/InterruptCleanup.h"
#include "base/wxLog.h"

#include <cerrno>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

long wxExecute(const std::vector<std::string>& argv)
{
    std::string command;
    for (const std::string& arg : argv)
        command += (command.empty() ? "" : " ") + arg;

    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The child writes to the same console: what we buffered goes first.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    int error = 0;
    {
        // An interrupt must find the child registered as soon as it runs;
        // the child itself starts with the signals it would have had.
        SignalBlock block;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setsigmask(&attributes, &block.PreviousMask());
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        error = posix_spawnp(&child, args[0], nullptr, &attributes, args.data(), environ);
        posix_spawnattr_destroy(&attributes);
        if (error == 0)
            InterruptCleanup::SetChild(child);
    }
    if (error != 0) {
        wxLogSysError(error, "Execution of command '" + command + "' failed");
        return -1;
    }

    // Waited for without reaping, so that the child is forgotten before its
    // process number can be given to another process.
    siginfo_t ended;
    while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    int status = 0;
    pid_t reaped = 0;
    {
        SignalBlock block;
        InterruptCleanup::SetChild(0);
        while ((reaped = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    if (reaped < 0) {
        wxLogSysError("Execution of command '" + command + "' failed");
        return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
