#ifndef XRESPACK_BASE_WXEXPANDENVVARS_H
#define XRESPACK_BASE_WXEXPANDENVVARS_H

#include <string>

// Replaces $NAME, ${NAME} and $(NAME), NAME being letters, digits and "_",
// by the value of that environment variable, in one pass: the values are not
// expanded again. A variable that is not set stays as written; a backslash
// right before "$" keeps the "$" and is itself dropped.
std::string wxExpandEnvVars(const std::string& text);

#endif
