/*
 * Rewrites text for a message catalog in one pass, escaping control characters, quotes and
 * backslashes and turning the underscore mnemonic mark into "&"; a separate check recognises plain
 * numbers.
 */
#include "EscapeCatalogText.h"

std::string EscapeCatalogText(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool hasNext = i + 1 < text.size();
        const char next = hasNext ? text[i + 1] : '\0';
        switch (c)
        {
            case '\t': result += "\\t"; break;
            case '\n': result += "\\n"; break;
            case '\r': result += "\\r"; break;
            case '"': result += "\\\""; break;
            case '\\':
                // An existing \n, \t or \r escape passes through unchanged.
                if (next == 'n' || next == 't' || next == 'r')
                    result += "\\";
                else
                    result += "\\\\";
                break;
            // The mark and the character after it are consumed together: "_File" gives "&File",
            // and "a__b" gives "a_b" because a doubled underscore stands for a literal one.
            case '_':
                if (!hasNext)
                    result += "&";
                else if (next == '_')
                {
                    result += "_";
                    ++i;
                }
                else
                {
                    result += "&";
                    result += next;
                    ++i;
                }
                break;
            default: result += c; break;
        }
    }
    return result;
}

bool IsCatalogNumber(const std::string& text)
{
    // One leading sign is skipped, then only ASCII digits may follow. The digits may be absent, so
    // empty text and a lone sign also return true.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}
