/*
 * Tests the table that finds keywords with equal signatures. A call of find returns the earlier
 * matching record, or enters the given one and returns null, so the order of calls decides what
 * later calls see. The second argument tells whether lengths are ignored. The table prints its
 * debugging dump when it is destroyed, which is why tests of the dump give it a scope of its own
 * inside the captured output.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hash_Table.h"
#include "Isolated.h"
#include "List_Node.h"
#include "Options.h"

namespace {
// Records are built with every character a key character, so the
// signature is the keyword's sorted letters.
std::unique_ptr<List_Node> record(const std::string& keyword)
{
    // The signature follows the key positions in force when the node is built, so parse_options
    // has to run first; under -k 1 it is just the first letter.
    char* line = new char[keyword.size() + 1];
    std::strcpy(line, keyword.c_str());
    return std::unique_ptr<List_Node>(new List_Node(line, static_cast<int>(keyword.size())));
}

TEST(HashTable, FindsTheEarlierRecordWithTheSameSignature)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "*" }), 0);
        Hash_Table table(40);
        ASSERT_TRUE(table.is_open());
        auto stop = record("stop"), pots = record("pots"), tops = record("tops");
        auto post = record("post"), spot = record("spotted"), go = record("go");
        EXPECT_EQ(table.find(stop.get(), 0), nullptr);
        EXPECT_EQ(table.find(go.get(), 0), nullptr);
        EXPECT_EQ(table.find(pots.get(), 0), stop.get());
        // The result is still stop: pots matched and was therefore not entered in its place.
        EXPECT_EQ(table.find(tops.get(), 0), stop.get());
        EXPECT_EQ(table.find(spot.get(), 0), nullptr);
        EXPECT_EQ(table.find(post.get(), 1), stop.get());
    });
}

TEST(HashTable, LengthCountsUnlessIgnored)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "1" }), 0);
        auto ab = record("ab"), abc = record("abc"), ax = record("ax");
        {
            // Each setting gets a fresh table, because find enters the records it does not match.
            Hash_Table table(30);
            EXPECT_EQ(table.find(ab.get(), 0), nullptr);
            EXPECT_EQ(table.find(abc.get(), 0), nullptr);
            // Under -k 1 all three signatures are "a"; ax also has the length of ab, while abc
            // differs in length.
            EXPECT_EQ(table.find(ax.get(), 0), ab.get());
        }
        {
            Hash_Table table(30);
            EXPECT_EQ(table.find(ab.get(), 1), nullptr);
            // With lengths ignored the shared signature is enough, so abc now matches ab.
            EXPECT_EQ(table.find(abc.get(), 1), ab.get());
        }
    });
}

TEST(HashTable, ManyDistinctSignaturesNeverMatchEachOther)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "*" }), 0);
        const int count = 2000;
        std::vector<std::unique_ptr<List_Node>> firsts, twins;
        Hash_Table table(10 * count * 2);
        for (int i = 0; i < count; ++i) {
            // Letter counts make every signature distinct.
            std::string word = std::string(i % 50 + 1, 'a') + std::string(i / 50, 'b') + "c";
            // The number of a's is i % 50 + 1 and that of b's is i / 50, so the pair determines i:
            // 0 gives "ac", 50 gives "abc".
            firsts.push_back(record(word));
            // Reversing keeps the letters and the length, so the twin has the signature of its
            // first word but a different text.
            twins.push_back(record(std::string(word.rbegin(), word.rend())));
        }
        for (auto& first : firsts)
            EXPECT_EQ(table.find(first.get(), 0), nullptr);
        // All first words are in the table by now, so a wrong match among the 2000 would return
        // another pointer.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(table.find(twins[i].get(), 0), firsts[i].get());
    });
}

struct Size_Case {
    unsigned n;
    int slots;
};

TEST(HashTable, SizeIsTheSmallestPowerOfTwoNotBelowTheRequest)
{
    const Size_Case cases[] = { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 30, 32 }, { 32, 32 }, { 33, 64 } };
    for (const Size_Case& c : cases)
        run_isolated([&] {
            ASSERT_EQ(parse_options({ "-d" }), 0);
            testing::internal::CaptureStderr();
            {
                // The destructor writes the dump, so the table has to be gone before the captured
                // text is fetched.
                Hash_Table table(c.n);
            }
            std::string dump = testing::internal::GetCapturedStderr();
            // The comma after the number makes the match exact; without it an expected 1 would
            // also be found in 16.
            EXPECT_NE(dump.find("total available table slots = " + std::to_string(c.slots) + ","), std::string::npos)
                << dump;
        });
}

TEST(HashTable, DebuggingDumpListsOccupiedSlotsFromTheTop)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "*" }), 0);
        // The second parse leaves -k * in force, as the full signature abc expected in the dump
        // shows.
        ASSERT_EQ(parse_options({ "-d" }), 0);
        auto first = record("first"), second = record("abc");
        testing::internal::CaptureStderr();
        {
            Hash_Table table(20);
            table.find(first.get(), 0);
            table.find(second.get(), 0);
        }
        std::string dump = testing::internal::GetCapturedStderr();
        // A request for 20 gives 32 slots, and 256 bytes are 32 times 8, the size of a pointer on
        // 64-bit platforms.
        EXPECT_NE(dump.find("\ndumping the hash table\ntotal available table slots = 32, "
                            "total bytes = 256, total collisions = "),
            std::string::npos)
            << dump;
        EXPECT_NE(dump.find("location, keysig, keyword\n"), std::string::npos) << dump;
        size_t a = dump.find(", first\n"), b = dump.find(",    abc, abc\n");
        ASSERT_NE(a, std::string::npos) << dump;
        ASSERT_NE(b, std::string::npos) << dump;
        EXPECT_NE(dump.find("end dumping hash table\n\n"), std::string::npos);
    });
}
} // namespace
