/*
 * Tests the reader of key position lists and the sort applied to such positions. The first part
 * expands a list into the values delivered, ending with a marker for the end or for a bad item;
 * the second sorts small arrays and checks that repetitions are reported.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Iterator.h"
#include "Options.h"

namespace {
// Reads a list as option k does, up to the end marker or the first bad item.
std::vector<int> expand(std::string list)
{
    // Numbers from 1 to 126 are accepted, 0 stands for $, -1 reports a bad item and 127 marks the
    // end.
    Iterator next(&list[0], 1, 126, 0, -1, 127);
    std::vector<int> values;
    // The marker that stops the loop is stored too, and the cap of 300 ends a reader that never
    // delivers one.
    for (int value = 0; value != 127 && value != -1 && values.size() < 300;)
        values.push_back(value = next());
    return values;
}

struct Iterator_Case {
    const char* list;
    std::vector<int> values;
};

TEST(Iterator, ReadsTheGrammarOfKeyPositionLists)
{
    // A range needs its first number below its second, so "3-3" fails like "5-3". Items before a
    // bad one are still delivered, as "1 2" shows, but "1-127" fails before giving any of its
    // values.
    const Iterator_Case cases[] = {
        { "1,2,3", { 1, 2, 3, 127 } },
        { "$", { 0, 127 } },
        { "1-3", { 1, 2, 3, 127 } },
        { "3,1-2,$", { 3, 1, 2, 0, 127 } },
        { ",,1,,2,", { 1, 2, 127 } },
        { "", { 127 } },
        { ",,,", { 127 } },
        { "12$", { 12, 0, 127 } },
        { "$1", { 0, 1, 127 } },
        { "007", { 7, 127 } },
        { "125-126", { 125, 126, 127 } },
        { "0", { -1 } },
        { "127", { -1 } },
        { "1-127", { -1 } },
        { "5-3", { -1 } },
        { "3-3", { -1 } },
        { "3-", { -1 } },
        { "0-3", { -1 } },
        { "-3", { -1 } },
        { "1 2", { 1, -1 } },
        { "1,*", { 1, -1 } },
        { "a", { -1 } },
        { "2,\xe9", { 2, -1 } },
        // Numbers beyond the int range are out of range, not wrapped around.
        { "4294967297", { -1 } },
        { "99999999999999999999", { -1 } },
        { "1-4294967298", { -1 } },
    };
    for (const Iterator_Case& c : cases)
        EXPECT_EQ(expand(c.list), c.values) << "list \"" << c.list << "\"";
}

TEST(Iterator, RejectedRangeLeavesNoRangeForTheNextList)
{
    // Each call builds a new Iterator, so a range kept in state shared between them would add
    // values to the following list.
    EXPECT_EQ(expand("0-3"), std::vector<int>({ -1 }));
    EXPECT_EQ(expand("5"), std::vector<int>({ 5, 127 }));
    EXPECT_EQ(expand("4-2"), std::vector<int>({ -1 }));
    EXPECT_EQ(expand("$"), std::vector<int>({ 0, 127 }));
}

struct Key_Sort_Case {
    std::vector<int> input;
    int result;
    std::vector<int> sorted; // checked only when the result is 1
};

TEST(KeySort, SortsDescendingAndFindsEveryRepetition)
{
    const Key_Sort_Case cases[] = {
        { {}, 1, {} },
        { { 5 }, 1, { 5 } },
        { { 1, 0 }, 1, { 1, 0 } },
        { { 0, 1 }, 1, { 1, 0 } },
        { { 3, 1, 2, 0 }, 1, { 3, 2, 1, 0 } },
        { { 0, 126, 1, 125 }, 1, { 126, 125, 1, 0 } },
        { { 1, 1 }, 0, {} },
        { { 0, 0 }, 0, {} },
        { { 1, 2, 3, 4, 5, 3 }, 0, {} },
        { { 5, 9, 1, 7, 9 }, 0, {} },
        { { 126, 0, 126 }, 0, {} },
    };
    for (const Key_Sort_Case& c : cases) {
        std::vector<char> values(c.input.begin(), c.input.end());
        // The extra value lies just past the length handed to key_sort and reveals a write beyond
        // the end.
        values.push_back(127);
        EXPECT_EQ(Options::key_sort(values.data(), static_cast<int>(c.input.size())), c.result);
        if (c.result == 1) {
            std::vector<int> sorted(values.begin(), values.end() - 1);
            EXPECT_EQ(sorted, c.sorted);
        }
        EXPECT_EQ(values.back(), 127) << "wrote past the values";
    }
}
} // namespace
