/*
 * Checks the exact C++ text made from resource bytes and from file names. Array cases run through
 * EncodeInPieces, which joins what Begin, Encode and End return, and compare the whole text, so a
 * changed blank or line break fails. A separate sweep checks line widths over many mixed values,
 * and the escape table covers names placed inside string literals.
 */
#include "CppSourceWriter.h"

#include "EncodeInPieces.h"

#include <gtest/gtest.h>

namespace {

std::string Repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct ArrayCase {
    std::string name;
    std::string bytes;
    size_t index;
    std::string text;
};

// Found through the argument's namespace when a parameter is printed, so a failing case shows its
// name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ArrayCase& c)
{
    return out << c.name;
}

class CppArrayEncoderText : public testing::TestWithParam<ArrayCase> { };

TEST_P(CppArrayEncoderText, IsExact)
{
    CppArrayEncoder encoder;
    EXPECT_EQ(EncodeInPieces(encoder, GetParam().index, GetParam().bytes), GetParam().text);
}

// The cases sit around the wrapping rule: a line is broken once it holds more than 70 characters.
// With two-digit values 24 of them take 24 * 3 = 72 characters, so the 25th starts a new line.
// Strings holding zero bytes are built with an explicit length, because a literal would otherwise
// end at the first zero.
INSTANTIATE_TEST_SUITE_P(Cases, CppArrayEncoderText,
    testing::Values(
        ArrayCase { "abc", "abc", 0,
            "static size_t xml_res_size_0 = 3;\nstatic unsigned char xml_res_file_0[] = {\n97,98,99};\n\n" },
        ArrayCase {
            "empty", "", 2, "static size_t xml_res_size_2 = 0;\nstatic unsigned char xml_res_file_2[] = {\n};\n\n" },
        ArrayCase { "one_byte", "\x07", 11,
            "static size_t xml_res_size_11 = 1;\nstatic unsigned char xml_res_file_11[] = {\n7};\n\n" },
        // 18 three-digit values make a line of 72 characters; the 19th starts the next.
        ArrayCase { "nineteen_high_bytes", std::string(19, '\xff'), 0,
            "static size_t xml_res_size_0 = 19;\nstatic unsigned char xml_res_file_0[] = {\n" + Repeated("255,", 18)
                + "\n255};\n\n" },
        // The break can come directly before the last value.
        ArrayCase { "eighteen_high_bytes", std::string(18, '\x80'), 1,
            "static size_t xml_res_size_1 = 18;\nstatic unsigned char xml_res_file_1[] = {\n" + Repeated("128,", 17)
                + "128};\n\n" },
        ArrayCase { "two_digit_lines", std::string(25, 'A'), 0,
            "static size_t xml_res_size_0 = 25;\nstatic unsigned char xml_res_file_0[] = {\n" + Repeated("65,", 24)
                + "\n65};\n\n" },
        ArrayCase { "one_digit_lines", std::string(37, '\0'), 0,
            "static size_t xml_res_size_0 = 37;\nstatic unsigned char xml_res_file_0[] = {\n" + Repeated("0,", 36)
                + "\n0};\n\n" },
        ArrayCase { "mixed_widths", std::string("\x00\x0a\x64\xff", 4), 3,
            "static size_t xml_res_size_3 = 4;\nstatic unsigned char xml_res_file_3[] = {\n0,10,100,255};\n\n" }));

TEST(CppArrayEncoder, LinesNeverPassSeventyFourCharacters)
{
    std::string bytes;
    // Mixes one-, two- and three-digit values, so that lines reach the limit at different widths.
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>((i * 37 + i / 7) % 256);
    CppArrayEncoder encoder;
    std::string text = EncodeInPieces(encoder, 0, bytes);
    size_t body = text.find("{\n") + 2;
    size_t values = 0;
    for (size_t start = body; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (line.rfind("};", 0) == 0)
            break;
        // A line of exactly 70 characters still takes one more value, at most three digits and a
        // comma, which gives 74.
        EXPECT_LE(line.size(), 74u) << line;
        if (line.back() == ',') {
            // A trailing comma marks a line that was broken, and a break must not come early.
            EXPECT_GT(line.size(), 70u) << line;
        }
        for (char c : line)
            values += c == ',';
        start = end + 1;
    }
    // Commas stand only between values, so n values give n - 1 of them.
    EXPECT_EQ(values, bytes.size() - 1);
}

struct EscapeCase {
    std::string text, escaped;
};

std::ostream& operator<<(std::ostream& out, const EscapeCase& c)
{
    return out << testing::PrintToString(c.text);
}

class EscapeCppStringText : public testing::TestWithParam<EscapeCase> { };

TEST_P(EscapeCppStringText, KeepsPlainNamesAndEscapesTheRest)
{
    EXPECT_EQ(EscapeCppString(GetParam().text), GetParam().escaped);
}

// Octal escapes have three digits, so the digit 1 after a line feed stays a separate character in
// \0121. A question mark that follows another is escaped, which keeps trigraphs from forming,
// while a single one stays. Bytes above 0x7f pass unchanged.
INSTANTIATE_TEST_SUITE_P(Names, EscapeCppStringText,
    testing::Values(EscapeCase { "resource.cpp$._main.xrc", "resource.cpp$._main.xrc" },
        EscapeCase { "res 100%s$a b.png", "res 100%s$a b.png" },
        EscapeCase { "resource.cpp$say \"hi\".png", "resource.cpp$say \\\"hi\\\".png" },
        EscapeCase { "a\\b", "a\\\\b" }, EscapeCase { "tab\there\n1", "tab\\011here\\0121" },
        EscapeCase { "\x7f", "\\177" }, EscapeCase { "\xc3\xa4 pic.png", "\xc3\xa4 pic.png" },
        EscapeCase { "what?\?=", "what?\\?=" }, EscapeCase { "a?b", "a?b" }, EscapeCase { "?\?\?", "?\\?\\?" }));

} // namespace
