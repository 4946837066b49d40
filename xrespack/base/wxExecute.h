#ifndef XRESPACK_BASE_WXEXECUTE_H
#define XRESPACK_BASE_WXEXECUTE_H

#include <string>
#include <vector>

// Runs argv[0], found through PATH, with exactly these arguments (no shell)
// in the current directory and waits for it to end; the child shares our
// standard streams. Returns the exit status (128 plus the signal number for a
// child killed by a signal), or -1 when the program could not be started,
// after logging "Execution of command '%s' failed".
long wxExecute(const std::vector<std::string>& argv);

#endif
