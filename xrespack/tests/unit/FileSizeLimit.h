#ifndef XRESPACK_TESTS_UNIT_FILESIZELIMIT_H
#define XRESPACK_TESTS_UNIT_FILESIZELIMIT_H

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process grows past the limit: writes
// beyond it fail (with EFBIG) instead of ending the process by SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved;
    void (*previousHandler)(int);
};

#endif
