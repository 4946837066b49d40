/*
 * Tests the generator's character set helpers, hash function, range of associated values and
 * collision search. Helper tests fill the Vectors tables by hand and call static functions, while
 * whole runs go through run_generator, which parses options, feeds the keywords to standard input
 * and discards the output. Tests that touch options, tables or streams run in a child process, so
 * what they leave in those globals ends with the child.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gen_Perf.h"
#include "Isolated.h"
#include "Options.h"
#include "Vectors.h"

namespace {
// Both sets are sorted strings. Equal characters cancel in pairs and a character left over is kept
// once, so "aab" against "ab" leaves a single "a".
struct Union_Case {
    const char* set_1;
    const char* set_2;
    const char* expected;
};

// Runs a whole generation over `keywords` with the given options, the
// generated code going to /dev/null.
int run_generator(const std::vector<std::string>& args, const std::string& keywords)
{
    EXPECT_EQ(parse_options(args), 0);
    feed_stdin(keywords);
    // Standard output stays redirected for the rest of the child, so a later failure shows in its
    // exit status and not in a printed message.
    EXPECT_NE(std::freopen("/dev/null", "w", stdout), nullptr);
    Gen_Perf generator;
    return generator.run();
}

// Five keywords that their lengths alone keep apart, so the search has no collision to resolve
// when the length is part of the hash.
const char* const five_lengths = "a\nbb\nccc\ndddd\neeeee\n";
} // namespace

TEST(Gen_Perf, DisjointUnionKeepsEachDifferingCharacterOnce)
{
    const Union_Case cases[] = {
        { "aab", "ab", "a" },
        { "ab", "cd", "abcd" },
        { "ab", "b", "a" },
        { "", "abc", "abc" },
        { "abc", "abc", "" },
        { "aabbc", "c", "ab" },
        { "aaaa", "", "a" },
        // Signatures are sorted by unsigned code: 'z' comes before 0xc3.
        { "a\xc3", "z\xc3", "az" },
        { "\xc3\xc3", "\xa9", "\xa9\xc3" },
    };
    for (const Union_Case& c : cases) {
        char out[32];
        // The filler makes a missing terminator show up as trailing X characters in the
        // comparison.
        std::memset(out, 'X', sizeof out);
        int len = Gen_Perf::compute_disjoint_union(c.set_1, c.set_2, out);
        EXPECT_STREQ(out, c.expected) << c.set_1 << " / " << c.set_2;
        EXPECT_EQ(len, static_cast<int>(std::strlen(c.expected)));
    }
}

TEST(Gen_Perf, SortSetPutsTheRarestFirstAndKeepsTiesInOrder)
{
    run_isolated([] {
        Vectors::occurrences['a'] = 4;
        Vectors::occurrences['b'] = 1;
        Vectors::occurrences['c'] = 4;
        Vectors::occurrences['d'] = 2;
        Vectors::occurrences[0xe9] = 1;
        char set[] = "abcd\xe9";
        Gen_Perf::sort_set(set, 5);
        // Counts of 1 come first, then 2, then 4, with b before 0xe9 and a before c as in the
        // input. The literal is split because the d and a after \xe9 would be read as part of the
        // hex escape.
        EXPECT_STREQ(set,
            "b\xe9"
            "dac");
    });
}

TEST(Gen_Perf, HashAddsLengthAndEveryTableEntryOfTheSignature)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({}), 0);
        char* line = new char[8];
        std::strcpy(line, "x\xe9yz");
        List_Node node(line, 4);
        // The replacement has to come from new[] as well, since keysig is released with delete[].
        delete[] node.keysig;
        node.keysig = new char[4];
        std::strcpy(node.keysig, "xx\xe9");
        Vectors::asso_values['x'] = 3;
        Vectors::asso_values[0xe9] = 100;
        // The length 4 is added once and the value of x twice, because x stands twice in the
        // signature.
        EXPECT_EQ(Gen_Perf::hash(&node), 4 + 3 + 3 + 100);
        // The sum is also stored in the node, where later steps can read it without hashing again.
        EXPECT_EQ(node.hash_value, 110);
    });
}

TEST(Gen_Perf, HashLeavesTheLengthOutUnderOptionN)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-n" }), 0);
        char* line = new char[4];
        std::strcpy(line, "abc");
        List_Node node(line, 3);
        Vectors::asso_values['a'] = 2;
        Vectors::asso_values['c'] = 5;
        // The sum is 2 + 5; with the length 3 included it would be 10.
        EXPECT_EQ(Gen_Perf::hash(&node), 7);
    });
}

TEST(Gen_Perf, RangeIsThePowerOfTwoOfTheScaledKeywordCount)
{
    struct Range_Case {
        std::vector<std::string> args;
        int range;
    };
    // The five keywords round up to 8. With -s 2 they count as 10, giving 16; with -s -2 integer
    // division leaves 2, and with -10 it leaves 0, which still gives a range of 1.
    const Range_Case cases[] = {
        { {}, 8 },
        { { "-s", "2" }, 16 },
        { { "-s", "-2" }, 2 },
        { { "-s", "0" }, 8 },
        { { "-s", "1" }, 8 },
        { { "-s", "-5" }, 1 },
        { { "-s", "-10" }, 1 },
    };
    for (const Range_Case& c : cases)
        run_isolated([&c] {
            EXPECT_EQ(run_generator(c.args, five_lengths), 0);
            EXPECT_EQ(Options::asso_max(), c.range) << testing::PrintToString(c.args);
        });
}

TEST(Gen_Perf, LinkedKeywordsDoNotCountTowardsTheRange)
{
    run_isolated([] {
        // "axc" and "ayc" share "abc"'s signature and length: 5 keywords remain.
        EXPECT_EQ(run_generator({ "-D" }, std::string(five_lengths) + "abc\naxc\nayc\n"), 0);
        EXPECT_EQ(Options::asso_max(), 8);
    });
}

TEST(Gen_Perf, InitialValueIsMaskedByTheRange)
{
    // A range of 8 gives the mask 7, so 13 becomes 5 and 8 becomes 0.
    for (int initial : { 13, 8 })
        run_isolated([initial] {
            // Keywords of different lengths never collide: the table stays as set.
            EXPECT_EQ(run_generator({ "-i", std::to_string(initial) }, five_lengths), 0);
            for (int c = 0; c < Vectors::ALPHA_SIZE; c++)
                ASSERT_EQ(Vectors::asso_values[c], initial & 7) << c;
        });
}

TEST(Gen_Perf, RandomValuesStayInsideTheRange)
{
    run_isolated([] {
        EXPECT_EQ(run_generator({ "-r", "-s", "4" }, five_lengths), 0);
        // Five keywords times 4 are 20, rounded up to 32.
        ASSERT_EQ(Options::asso_max(), 32);
        int nonzero = 0;
        for (int c = 0; c < Vectors::ALPHA_SIZE; c++) {
            ASSERT_GE(Vectors::asso_values[c], 0);
            ASSERT_LT(Vectors::asso_values[c], 32);
            nonzero += Vectors::asso_values[c] != 0;
        }
        // A table of zeros would pass both bounds, so at least one other value is required.
        EXPECT_GT(nonzero, 0);
    });
}

TEST(Gen_Perf, SearchSeparatesCollidingKeywordsWithinTheRange)
{
    for (const char* jump : { "5", "0", "1" })
        run_isolated([jump] {
            // Equal lengths: every pair collides until the search separates it.
            EXPECT_EQ(run_generator({ "-j", jump }, "ab\ncd\nef\ngh\nij\nkl\nmn\nop\n"), 0);
            // The casts turn a negative value into a very large one, so one comparison checks both
            // ends of the range.
            for (int c = 0; c < Vectors::ALPHA_SIZE; c++)
                ASSERT_LT(static_cast<unsigned>(Vectors::asso_values[c]), static_cast<unsigned>(Options::asso_max()));
        });
}

TEST(Gen_Perf, UnresolvedCollisionsFailWithoutOptionD)
{
    run_isolated([] {
        // A range of 1 leaves every associated value 0: equal lengths collide.
        EXPECT_EQ(run_generator({ "-s", "-10" }, "ab\ncd\n"), 1);
    });
    // The same unresolved collision is accepted under -D, and the run returns 0.
    run_isolated([] { EXPECT_EQ(run_generator({ "-s", "-10", "-D" }, "ab\ncd\n"), 0); });
}

TEST(Gen_Perf, SearchModesNeedAStructureDeclaration)
{
    for (const char* mode : { "-b", "-B" })
        run_isolated([mode] { EXPECT_EQ(run_generator({ mode }, "ab\ncd\n"), 1); });
}
