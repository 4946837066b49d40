/*
 * Checks the text form used for string catalogs and the test for texts that are only numbers, both
 * through tables of input and expected result.
 */
#include "StringCatalog.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* text;
    const char* escaped;
};

std::ostream& operator<<(std::ostream& out, const EscapeCase& c)
{
    return out << testing::PrintToString(std::string(c.text));
}

class EscapeCatalogTextTest : public ::testing::TestWithParam<EscapeCase> { };

TEST_P(EscapeCatalogTextTest, GivesCatalogForm)
{
    EXPECT_EQ(EscapeCatalogText(GetParam().text), GetParam().escaped);
}

// Underscores are read in pairs from the left: two give one underscore, and a single one gives &,
// so "___" becomes "_&". A backslash is doubled unless n, t or r follows, since those are escapes
// already. In two backslashes and an n, the first is doubled and the second stays with the n,
// which gives three.
INSTANTIATE_TEST_SUITE_P(Table, EscapeCatalogTextTest,
    ::testing::Values(EscapeCase { "", "" }, EscapeCase { "_File", "&File" }, EscapeCase { "Save__As", "Save_As" },
        EscapeCase { "Exit_", "Exit&" }, EscapeCase { "a__", "a_" }, EscapeCase { "___", "_&" },
        EscapeCase { "_\"x", "&\"x" }, EscapeCase { "__\"", "_\\\"" }, EscapeCase { "say \"hi\"", "say \\\"hi\\\"" },
        EscapeCase { "a\tb\nc\rd", "a\\tb\\nc\\rd" }, EscapeCase { "C:\\dir", "C:\\\\dir" },
        EscapeCase { "end\\", "end\\\\" }, EscapeCase { "line\\nnext\\t\\r", "line\\nnext\\t\\r" },
        EscapeCase { "\\\\n", "\\\\\\n" }, EscapeCase { "_\\", "&\\" },
        EscapeCase { "\xc3\xa4_\xc3\xb6", "\xc3\xa4&\xc3\xb6" }));

struct NumberCase {
    const char* text;
    bool isNumber;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c)
{
    return out << testing::PrintToString(std::string(c.text));
}

class IsCatalogNumberTest : public ::testing::TestWithParam<NumberCase> { };

TEST_P(IsCatalogNumberTest, ClassifiesText)
{
    EXPECT_EQ(IsCatalogNumber(GetParam().text), GetParam().isNumber) << GetParam().text;
}

// One sign at most, then digits to the end. No digit is required, so the empty text and a lone
// sign count as numbers too.
INSTANTIATE_TEST_SUITE_P(Table, IsCatalogNumberTest,
    ::testing::Values(NumberCase { "10", true }, NumberCase { "-3", true }, NumberCase { "+0", true },
        NumberCase { "-", true }, NumberCase { "+", true }, NumberCase { "", true }, NumberCase { "007", true },
        NumberCase { "1.5", false }, NumberCase { " 1", false }, NumberCase { "1 ", false },
        NumberCase { "+-1", false }, NumberCase { "word", false }, NumberCase { "1e3", false }));

} // namespace
