#ifndef KWHASH_TESTS_ISOLATED_H
#define KWHASH_TESTS_ISOLATED_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Options.h"

// The option set and standard input belong to the whole process, and the
// program sets them once per run; each test therefore runs its body in a
// child process of its own.  A failure in the child fails the test.
template <class Body> void run_isolated(Body body)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the isolated test body failed; its messages stand above";
}

// Parses a command line as the program would ("kwhash" and the arguments).
// The strings are never freed: the option set keeps pointers into them.
inline int parse_options(const std::vector<std::string>& args)
{
    std::vector<char*>* argv = new std::vector<char*>;
    argv->push_back(strdup("kwhash"));
    for (const std::string& arg : args)
        argv->push_back(strdup(arg.c_str()));
    argv->push_back(nullptr);
    return option.parse_args(static_cast<int>(argv->size() - 1), argv->data());
}

// An empty file of the test's own, removed when it goes.
struct Temporary_File {
    Temporary_File()
    {
        int fd = mkstemp(name);
        EXPECT_NE(fd, -1);
        close(fd);
    }
    ~Temporary_File() { unlink(name); }

    char name[32] = "/tmp/kwhash_test_file_XXXXXX";
};

// Makes `text` the content of standard input.
inline void feed_stdin(const std::string& text)
{
    char name[] = "/tmp/kwhash_test_input_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_NE(fd, -1);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(close(fd), 0);
    ASSERT_NE(std::freopen(name, "r", stdin), nullptr);
    unlink(name);
}

// Everything left unread on standard input.
inline std::string rest_of_stdin()
{
    std::string rest;
    for (int c; (c = std::getchar()) != EOF;)
        rest += static_cast<char>(c);
    return rest;
}

#endif
