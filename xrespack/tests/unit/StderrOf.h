#ifndef XRESPACK_TESTS_UNIT_STDERROF_H
#define XRESPACK_TESTS_UNIT_STDERROF_H

#include <gtest/gtest.h>

#include <string>

// Runs f with standard error captured and returns what was written there.
template <class F> std::string StderrOf(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

#endif
