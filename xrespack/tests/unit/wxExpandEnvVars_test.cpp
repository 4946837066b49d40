/*
 * Checks the replacement of $NAME, ${NAME} and $(NAME) by values from the environment. The
 * variables are set once for all cases, and each case compares one expanded text.
 */
#include "base/wxExpandEnvVars.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ExpandCase {
    std::string text, expanded;
};

std::ostream& operator<<(std::ostream& out, const ExpandCase& c)
{
    return out << testing::PrintToString(c.text);
}

class ExpandEnvVars : public testing::TestWithParam<ExpandCase> {
protected:
    static void SetUpTestSuite()
    {
        setenv("XRP_DIR", "/out/dir", 1);
        setenv("XRP_EMPTY", "", 1);
        // Its value looks like a reference itself. The result must be $XRP_DIR and not /out/dir,
        // as inserted text is not expanded again.
        setenv("XRP_REF", "$XRP_DIR", 1);
        unsetenv("XRP_UNSET");
    }
};

TEST_P(ExpandEnvVars, ReplacesSetVariablesOnce)
{
    EXPECT_EQ(wxExpandEnvVars(GetParam().text), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(Forms, ExpandEnvVars,
    testing::Values(ExpandCase { "$XRP_DIR/res.xrs", "/out/dir/res.xrs" },
        ExpandCase { "${XRP_DIR}/res.xrs", "/out/dir/res.xrs" },
        ExpandCase { "$(XRP_DIR)/res.xrs", "/out/dir/res.xrs" },
        ExpandCase { "a${XRP_DIR}b$(XRP_DIR)c", "a/out/dirb/out/dirc" }, ExpandCase { "$XRP_DIR.cpp", "/out/dir.cpp" },
        ExpandCase { "x$XRP_EMPTY/y", "x/y" },
        ExpandCase { "$XRP_UNSET/a ${XRP_UNSET}/b $(XRP_UNSET)/c", "$XRP_UNSET/a ${XRP_UNSET}/b $(XRP_UNSET)/c" },
        ExpandCase { "\\$XRP_DIR/\\${XRP_DIR}", "$XRP_DIR/${XRP_DIR}" }, ExpandCase { "a\\b\\", "a\\b\\" },
        ExpandCase { "$XRP_REF", "$XRP_DIR" }, ExpandCase { "$ $/ $$ $-x $", "$ $/ $$ $-x $" },
        ExpandCase { "${XRP_DIR)/${XRP_DIR/$(XRP_DIR}/${}", "${XRP_DIR)/${XRP_DIR/$(XRP_DIR}/${}" },
        ExpandCase { "${XRP DIR}", "${XRP DIR}" }, ExpandCase { "100%$XRP_DIR%d", "100%/out/dir%d" }));

} // namespace
