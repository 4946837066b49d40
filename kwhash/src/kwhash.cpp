/*
 * Runs one generation per process: the arguments fill the shared option set, a generator writes
 * code to standard output, and a final flush can still turn success into exit status 1.
 */
#include <cstdio>
#include <ctime>

#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdio.h>

#include "Gen_Perf.h"
#include "Options.h"

namespace {
void write_time_comment(const char* format)
{
    std::time_t now = std::time(nullptr);
    std::tm* local = std::localtime(&now);
    ACE_OS::printf(format, local->tm_hour, local->tm_min, local->tm_sec);
}

// Output written piece by piece is only known to have arrived once the
// stream is flushed.
int check_output()
{
    // A write that failed earlier leaves the stream's error flag set even when the last flush
    // succeeds, so both are tested.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        ACE_ERROR((LM_ERROR, "%p\n", "cannot write the generated code"));
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (option.parse_args(argc, argv) == -1)
        return 1;

    if (option[DEBUGGING])
        write_time_comment("/* starting time is %d:%02d:%02d */\n");

    int status;
    {
        // The generator is destroyed before check_output, so output from its destructor would also
        // be flushed and tested.
        Gen_Perf generator;
        status = generator.run();
        if (option[DEBUGGING])
            write_time_comment("/* ending time is %d:%02d:%02d */\n");
    }
    if (check_output() != 0)
        status = 1;
    return status;
}
