/*
 * Copies the text in a single left-to-right pass, replacing each complete reference to a set
 * variable and keeping everything else as it is.
 */
#include "base/wxExpandEnvVars.h"

#include <cctype>
#include <cstdlib>

namespace {

size_t NameLength(const std::string& text, size_t start)
{
    size_t end = start;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    return end - start;
}

} // namespace

std::string wxExpandEnvVars(const std::string& text)
{
    std::string expanded;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '$') {
            expanded += '$';
            i += 2;
            continue;
        }
        if (text[i] != '$') {
            expanded += text[i++];
            continue;
        }

        const char open = i + 1 < text.size() ? text[i + 1] : '\0';
        const char close = open == '{' ? '}' : open == '(' ? ')' : '\0';
        const size_t nameStart = close != '\0' ? i + 2 : i + 1;
        const size_t nameLength = NameLength(text, nameStart);
        // For "${HOME}/x" the name starts at 2 and has length 4, so end is 7, just past the
        // closing bracket.
        const size_t end = nameStart + nameLength + (close != '\0' ? 1 : 0);
        // Without a name or its closing bracket the "$" is plain text. Only that one character is
        // consumed, so in "${A$B" the later $B is still expanded.
        if (nameLength == 0 || (close != '\0' && (end > text.size() || text[end - 1] != close))) {
            expanded += text[i++];
            continue;
        }
        const char* value = std::getenv(text.substr(nameStart, nameLength).c_str());
        expanded += value != nullptr ? std::string(value) : text.substr(i, end - i);
        i = end;
    }
    return expanded;
}
