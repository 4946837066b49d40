/*
 * Compares string_literal_body and comment_body with tables of expected output, one for text
 * placed in a string literal and one for text placed in a comment.
 */
#include <string>

#include <gtest/gtest.h>

#include "Source_Text.h"

namespace {
struct Text_Case {
    std::string text;
    std::string written;
};

TEST(Source_Text, StringLiteralBodyEscapesWhatTheLiteralWouldAlter)
{
    // Control characters become three-digit octal escapes, so a digit that follows cannot be read
    // as part of them: code 1 before "7" gives \0017. A question mark is escaped only after
    // another one, which prevents trigraphs.
    const Text_Case cases[] = {
        { "if", "if" },
        { "a\\b", "a\\\\b" },
        { "\"q\"", "\\\"q\\\"" },
        { "cr\r", "cr\\015" },
        { "\x01"
          "7",
            "\\0017" },
        { "tab\t9", "tab\\0119" },
        { "\x1b[0m", "\\033[0m" },
        { "del\x7f", "del\\177" },
        { "?", "?" },
        { "x?\?=y", "x?\\?=y" },
        { "???", "?\\?\\?" },
        { "a?b?", "a?b?" },
        { "it's", "it's" },
        { "*/", "*/" },
        { "\xc3\xa9\xff", "\xc3\xa9\xff" },
        { "", "" },
    };
    for (const Text_Case& c : cases)
        EXPECT_EQ(string_literal_body(c.text.c_str()), c.written) << c.text;
}

TEST(Source_Text, CommentBodyChangesOnlyCommentClosers)
{
    const Text_Case cases[] = {
        { "-F", "-F" },
        { "a*/b", "a*\\/b" },
        { "**/", "**\\/" },
        { "*/*/", "*\\/*\\/" },
        { "/* x", "/* x" },
        { "* /", "* /" },
        { "/", "/" },
        { "a\\\"\r?\?=", "a\\\"\r?\?=" },
    };
    for (const Text_Case& c : cases)
        EXPECT_EQ(comment_body(c.text.c_str()), c.written) << c.text;
}
} // namespace
