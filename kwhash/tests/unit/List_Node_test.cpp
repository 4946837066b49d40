/*
 * Checks how a List_Node splits an input line into key and rest, and how it builds the sorted
 * signature from the chosen key positions. The constructor's result depends on the parsed options,
 * so each test parses its options first, then builds records and looks at their fields or at the
 * counters in Vectors. Options and counters are static state, so the test bodies run through
 * run_isolated or, for the fatal cases, in the child process of EXPECT_EXIT.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Isolated.h"
#include "List_Node.h"
#include "Options.h"
#include "Vectors.h"

namespace {
// A line as the reader hands it over: new[] storage that the record owns.
char* new_line(const std::string& text)
{
    char* line = new char[text.size() + 1];
    std::memcpy(line, text.c_str(), text.size() + 1);
    return line;
}

List_Node* make_record(const std::string& text)
{
    // The key length is the distance to the first delimiter, or the whole text when there is none:
    // "if,rest" gives 2 and "abc" gives 3. Options must be parsed before this call, because -e
    // changes what delimiter() returns.
    return new List_Node(new_line(text), static_cast<int>(std::strcspn(text.c_str(), Options::delimiter())));
}

struct Signature_Case {
    std::vector<std::string> args;
    std::string line;
    std::string key;
    std::string keysig;
    std::string rest;
};

TEST(ListNode, BuildsKeyRestAndSortedSignature)
{
    // 201 characters, out of order, so that sorting is also tried on a signature far longer than
    // those of the other rows.
    const std::string long_keyword = std::string(100, 'z') + std::string(100, 'a') + "m";
    // With "-k 5,2,$" the key abc has no position 5, so only b and c remain. With the default
    // positions 1,$ the one-letter key a is picked twice and gives "aa".
    const Signature_Case cases[] = {
        { {}, "abc", "abc", "ac", "" },
        { {}, "cba", "cba", "ac", "" },
        { {}, "a", "a", "aa", "" },
        { {}, "", "", "", "" },
        { { "-k", "1,5" }, "abc", "abc", "a", "" },
        { { "-k", "5,2,$" }, "abc", "abc", "bc", "" },
        { { "-k", "3,$" }, "abc", "abc", "cc", "" },
        { { "-k", "2,1" }, "ba", "ba", "ab", "" },
        { {}, "if,rest of line", "if", "fi", "" },
        { { "-t" }, "if,rest, of line", "if", "fi", "rest, of line" },
        { { "-t" }, "if", "if", "fi", "" },
        { { "-t" }, "if,", "if", "fi", "" },
        { { "-t", "-e", ";" }, "a,b;c", "a,b", "ab", "c" },
        { { "-t", "-I" }, "IfThen,Attr", "ifthen", "in", "Attr" },
        { { "-I", "-k", "*" }, "ZyX9", "zyx9", "9xyz", "" },
        { { "-k", "*", "-n" }, "", "", "", "" },
        { { "-k", "*" }, "hello", "hello", "ehllo", "" },
        { { "-k", "*" }, long_keyword, long_keyword, std::string(100, 'a') + "m" + std::string(100, 'z'), "" },
        // Bytes above 127 sort by their unsigned code, after every ASCII byte.
        { { "-k", "*" }, "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "t\xa9\xa9\xc3\xc3", "" },
        { {}, "if\r", "if\r", "\ri", "" },
    };
    for (const Signature_Case& c : cases)
        run_isolated([&] {
            ASSERT_EQ(parse_options(c.args), 0);
            List_Node* record = make_record(c.line);
            EXPECT_EQ(record->key, c.key) << "line \"" << c.line << "\"";
            EXPECT_EQ(record->keysig, c.keysig) << "line \"" << c.line << "\"";
            EXPECT_EQ(record->rest, c.rest) << "line \"" << c.line << "\"";
            EXPECT_EQ(record->length, static_cast<int>(c.key.size()));
            EXPECT_EQ(record->link, nullptr);
            EXPECT_EQ(record->next, nullptr);
            EXPECT_EQ(record->slot, 0);
            delete record;
        });
}

TEST(ListNode, CountsEverySignatureCharacterAtItsUnsignedCode)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "3,$" }), 0);
        // The records can go at once, because the counts are kept in Vectors and not in the
        // record.
        delete make_record("abc");
        delete make_record("xy"); // too short for position 3: only its last character
        delete make_record("\xc3\xa9\xc3");
        // Position 3 of abc is also its last character, and a character picked twice counts twice.
        EXPECT_EQ(Vectors::occurrences['c'], 2);
        EXPECT_EQ(Vectors::occurrences['y'], 1);
        EXPECT_EQ(Vectors::occurrences['a'], 0);
        EXPECT_EQ(Vectors::occurrences[0xc3], 2);
        EXPECT_EQ(Vectors::occurrences[0xa9], 0);
        int total = 0;
        for (int count : Vectors::occurrences)
            total += count;
        // abc adds 2, xy adds 1 and the three-byte key adds 2. The sum would reveal a count that
        // landed under some other index.
        EXPECT_EQ(total, 5);
    });
}

TEST(ListNode, LowerCasingLeavesTheRestOfTheLine)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-I", "-t" }), 0);
        List_Node* record = make_record("ABC,DEF");
        EXPECT_STREQ(record->key, "abc");
        EXPECT_STREQ(record->rest, "DEF");
        // The signature characters are counted after lower-casing, so the A of the input appears
        // only under 'a'.
        EXPECT_EQ(Vectors::occurrences['a'], 1);
        EXPECT_EQ(Vectors::occurrences['A'], 0);
        delete record;
    });
}

struct Fatal_Case {
    std::vector<std::string> args;
    const char* line;
};

TEST(ListNodeDeathTest, EmptySignatureWithoutLengthEndsTheRunWithStatusOne)
{
    // In each row no chosen position exists in the key, so the signature is empty, and -n takes
    // the length out of the hash as well. Nothing is left to tell such a keyword apart.
    const Fatal_Case cases[] = {
        { { "-n" }, "" },
        { { "-n", "-k", "3" }, "ab" },
        { { "-n", "-k", "2-4" }, "a" },
    };
    for (const Fatal_Case& c : cases)
        EXPECT_EXIT(
            {
                parse_options(c.args);
                make_record(c.line);
            },
            testing::ExitedWithCode(1),
            std::string("^Can't hash keyword ") + c.line + " with chosen key positions.\n$");
}

// The same key and position as in a fatal case above, but without -n the length still contributes
// to the hash value, so the record is built with an empty signature.
TEST(ListNode, EmptySignatureIsAcceptedWithTheLengthInTheHash)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "3" }), 0);
        List_Node* record = make_record("ab");
        EXPECT_STREQ(record->keysig, "");
        delete record;
    });
}
} // namespace
