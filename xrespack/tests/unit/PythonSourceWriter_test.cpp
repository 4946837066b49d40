/*
 * Checks the exact Python string literal made from resource bytes. Each expected text is a fixed
 * head, the body of the case and a fixed tail, so the cases only spell out escaping and wrapping.
 */
#include "PythonSourceWriter.h"

#include "EncodeInPieces.h"

#include <gtest/gtest.h>

namespace {

// The backslash after the opening quotes hides the line break, so the string's value starts with
// the first byte on the next line.
const std::string head = "    xml_res_file_0 = \"\"\"\\\n";
const std::string tail = "\"\"\"\n\n";

std::string Letters(int count)
{
    std::string letters;
    for (int i = 0; i < count; ++i)
        letters += static_cast<char>('a' + i % 26);
    return letters;
}

struct StringCase {
    std::string name;
    std::string bytes;
    std::string body;
};

std::ostream& operator<<(std::ostream& out, const StringCase& c)
{
    return out << c.name;
}

class PythonStringEncoderText : public testing::TestWithParam<StringCase> { };

TEST_P(PythonStringEncoderText, IsExact)
{
    PythonStringEncoder encoder;
    EXPECT_EQ(EncodeInPieces(encoder, 0, GetParam().bytes), head + GetParam().body + tail);
}

const std::string run200 = Letters(200);

// A long run is broken after 71 characters by a backslash and line feed, which add nothing to the
// value: 200 letters give 71 + 71 + 58. After a real line feed the first piece holds 70, then 71
// and 59. Quotes become \x22, so they cannot close the literal early, even as the last byte.
INSTANTIATE_TEST_SUITE_P(Cases, PythonStringEncoderText,
    testing::Values(StringCase { "empty", "", "" },
        StringCase { "short_lines", "<a>\n<b/>\n</a>\n", "<a>\n<b/>\n</a>\n" },
        StringCase { "long_run_at_start", run200,
            run200.substr(0, 71) + "\\\n" + run200.substr(71, 71) + "\\\n" + run200.substr(142) },
        StringCase { "long_run_after_line_feed", "\n" + run200,
            "\n" + run200.substr(0, 70) + "\\\n" + run200.substr(70, 71) + "\\\n" + run200.substr(141) },
        StringCase { "escapes", "\r\n\xe4\\\"\"\"", "\\x0d\n\\xe4\\\\\\x22\\x22\\x22" },
        StringCase { "ends_in_quote", "say \"", "say \\x22" },
        StringCase { "controls_and_del", std::string("\x00\x09\x1f\x7f\x80\xff", 6), "\\x00\\x09\\x1f\x7f\\x80\\xff" },
        // An escape is appended whole when the counter stands at 70: 74 characters.
        StringCase { "escape_at_seventy", Letters(70) + "\xe4" + "z", Letters(70) + "\\xe4\\\nz" },
        StringCase { "backslash_at_seventy_one", Letters(71) + "\\", Letters(71) + "\\\n\\\\" }));

TEST(PythonStringEncoder, IndexNamesTheString)
{
    PythonStringEncoder encoder;
    EXPECT_EQ(EncodeInPieces(encoder, 12, "x"), "    xml_res_file_12 = \"\"\"\\\nx" + tail);
}

} // namespace
