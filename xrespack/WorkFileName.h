#ifndef XRESPACK_WORKFILENAME_H
#define XRESPACK_WORKFILENAME_H

#include <string>

// A candidate of the work-file rule: the output file's name, "$", and the
// text; from counter 0 on the counter goes between them, with at least three
// digits and a "-" (counter -1 stands for the first candidate, without it).
// Only the counter is formatted: a "%" in the names stays a "%".
std::string WorkFileName(const std::string& outputName, const std::string& text, long counter);

#endif
