#ifndef XRESPACK_BASE_INTERRUPTCLEANUP_H
#define XRESPACK_BASE_INTERRUPTCLEANUP_H

#include <csignal>
#include <string>
#include <sys/types.h>

// What a run must not leave behind when SIGINT, SIGTERM or SIGHUP ends it:
// the files it made for itself and the child process it waits for. Once
// Install has run, each of these signals stops and reaps that child, removes
// those files and then ends the process by the same signal.
class InterruptCleanup {
public:
    // Also turns a file-size limit into failed writes instead of an end by
    // SIGXFSZ. A signal that was ignored at the start stays ignored.
    static void Install();

    // Registering right after creating must happen under one SignalBlock,
    // so that no signal finds the file made but not registered, nor a name
    // registered that is still someone else's.
    static void AddFile(const std::string& path);
    static void RemoveFile(const std::string& path);
    static void SetChild(pid_t child);
};

// Holds SIGINT, SIGTERM and SIGHUP back while it lives; they arrive when it
// ends. The mask it replaced is what a child process should start with.
class SignalBlock {
public:
    SignalBlock();
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;
    ~SignalBlock();

    const sigset_t& PreviousMask() const { return previous; }

private:
    sigset_t previous;
};

#endif
