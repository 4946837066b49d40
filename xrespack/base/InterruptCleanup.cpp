#include "base/InterruptCleanup.h"

#include <algorithm>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int cleanupSignals[] = { SIGINT, SIGTERM, SIGHUP };

// Changed only while the signals are blocked, so the handler never sees
// it half updated; the handler itself only reads it.
std::vector<std::string> files;

volatile pid_t runningChild = 0;

sigset_t CleanupSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : cleanupSignals)
        sigaddset(&set, signalNumber);
    return set;
}

// Only calls that are safe in a signal handler.
extern "C" void CleanUpAndEnd(int signalNumber)
{
    // The child first: zip would otherwise put its archive in place after
    // the files are gone.
    const pid_t child = runningChild;
    if (child > 0) {
        kill(child, signalNumber);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    for (const std::string& file : files)
        unlink(file.c_str());

    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signalNumber, &byDefault, nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signalNumber);
    sigprocmask(SIG_UNBLOCK, &pending, nullptr);
    raise(signalNumber);
}

} // namespace

void InterruptCleanup::Install()
{
    struct sigaction handler = {};
    handler.sa_handler = CleanUpAndEnd;
    handler.sa_mask = CleanupSignalSet();
    for (int signalNumber : cleanupSignals) {
        struct sigaction previous;
        if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signalNumber, &handler, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

void InterruptCleanup::AddFile(const std::string& path)
{
    SignalBlock block;
    files.push_back(path);
}

void InterruptCleanup::RemoveFile(const std::string& path)
{
    SignalBlock block;
    const auto found = std::find(files.begin(), files.end(), path);
    if (found != files.end())
        files.erase(found);
}

void InterruptCleanup::SetChild(pid_t child)
{
    runningChild = child;
}

SignalBlock::SignalBlock()
{
    const sigset_t set = CleanupSignalSet();
    sigprocmask(SIG_BLOCK, &set, &previous);
}

SignalBlock::~SignalBlock()
{
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}
