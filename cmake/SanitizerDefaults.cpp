// Linked into every program of the sanitizer build. A sanitizer report must
// never pass for one of the programs' own failures, which all end with status
// 1, so reports end the process with statuses of their own. Leaks at exit are
// not reported, as in test.sh: both programs run once and end. Options given
// in ASAN_OPTIONS or UBSAN_OPTIONS still override these.
extern "C" const char* __asan_default_options()
{
    return "exitcode=86:detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "exitcode=87:halt_on_error=1:print_stacktrace=1";
}
