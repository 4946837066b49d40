/*
 * Builds one candidate name: "out.xrs" and "a.xrc" give "out.xrs$a.xrc" for counter -1,
 * "out.xrs$007-a.xrc" for 7.
 */
#include "WorkFileName.h"

#include <cstdio>

std::string WorkFileName(const std::string& outputName, const std::string& text, long counter)
{
    if (counter < 0)
        return outputName + "$" + text;
    char number[32];
    std::snprintf(number, sizeof number, "$%03ld-", counter);
    return outputName + number + text;
}
