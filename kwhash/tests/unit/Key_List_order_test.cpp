/*
 * Tests the orders that Key_List gives its records: by hash value, by text, and by weight with
 * keywords pulled forward once their characters are fixed. A test typically builds records, links
 * them with set_list, sets hash values or occurrence counts, sorts, and reads the list back as
 * pointers or texts. Occurrence counts and the determined_ table are static, so the test bodies
 * run in child processes.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Isolated.h"
#include "Key_List.h"
#include "List_Node.h"
#include "Vectors.h"

namespace {
// A record for `key` whose signature is replaced by `keysig`.
List_Node* make_node(const char* key, const char* keysig = nullptr)
{
    char* line = new char[std::strlen(key) + 1];
    std::strcpy(line, key);
    List_Node* node = new List_Node(line, static_cast<int>(std::strlen(key)));
    if (keysig != nullptr) {
        // The signature built by the constructor depends on the key positions; replacing it lets a
        // test fix the characters that weigh a record.
        delete[] node->keysig;
        node->keysig = new char[std::strlen(keysig) + 1];
        std::strcpy(node->keysig, keysig);
    }
    return node;
}

// Links the records into the list in the order given.
void set_list(Key_List& list, const std::vector<List_Node*>& nodes)
{
    list.head = nullptr;
    // Each record is put in front of the head, so walking backwards leaves the list in the order
    // of the vector.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        (*it)->next = list.head;
        list.head = *it;
    }
}

std::vector<List_Node*> in_list_order(const Key_List& list)
{
    // Pointers tell records with equal texts apart, which the keys alone could not.
    std::vector<List_Node*> order;
    for (List_Node* p = list.head; p; p = p->next)
        order.push_back(p);
    return order;
}

std::vector<std::string> keys_in_list_order(const Key_List& list)
{
    std::vector<std::string> keys;
    for (List_Node* p = list.head; p; p = p->next)
        keys.push_back(p->key);
    return keys;
}
} // namespace

TEST(Key_List_order, HashOrderLetsTheLaterOfEqualValuesGoFirst)
{
    run_isolated([] {
        Key_List list;
        std::vector<List_Node*> n = { make_node("w"), make_node("x"), make_node("y"), make_node("z") };
        const int values[] = { 2, 0, 1, 2 };
        for (int i = 0; i < 4; i++)
            n[i]->hash_value = values[i];
        set_list(list, n);

        EXPECT_EQ(list.sort(), list.head);
        // The values 2, 0, 1, 2 belong to w, x, y and z. The two 2s come out as z, w, the reverse
        // of their input order.
        EXPECT_EQ(in_list_order(list), (std::vector<List_Node*> { n[1], n[2], n[3], n[0] }));
    });
}

TEST(Key_List_order, EmptyAndSingleListsComeBackUnchanged)
{
    run_isolated([] {
        Key_List list;
        EXPECT_EQ(list.sort(), nullptr);
        EXPECT_EQ(list.string_sort(), nullptr);
        list.reorder();
        EXPECT_EQ(list.head, nullptr);

        List_Node* only = make_node("only");
        set_list(list, { only });
        EXPECT_EQ(list.sort(), only);
        EXPECT_EQ(list.string_sort(), only);
        list.reorder();
        EXPECT_EQ(list.head, only);
        EXPECT_EQ(only->next, nullptr);
    });
}

TEST(Key_List_order, WeightOrderIsDescendingAndNotStable)
{
    run_isolated([] {
        Key_List list;
        std::vector<List_Node*> n
            = { make_node("p", "p"), make_node("q", "q"), make_node("r", "r"), make_node("s", "s") };
        // The counts are set after the records are built, so they replace whatever was counted
        // during construction.
        Vectors::occurrences['p'] = 5;
        Vectors::occurrences['q'] = 1;
        Vectors::occurrences['r'] = 9;
        Vectors::occurrences['s'] = 5;
        set_list(list, n);

        list.reorder();
        // The weights are 5, 1, 9 and 5, so r leads and q ends; s passes p although both weigh 5
        // and p came first.
        EXPECT_EQ(in_list_order(list), (std::vector<List_Node*> { n[2], n[3], n[0], n[1] }));
        // The weight is kept in the node: the sum of the counts of its signature's characters,
        // here the 9 of r.
        EXPECT_EQ(n[2]->occurrence, 9);
    });
}

TEST(Key_List_order, EqualWeightsKeepTheInputOrder)
{
    run_isolated([] {
        Key_List list;
        std::vector<List_Node*> n;
        for (const char* k : { "k", "l", "m", "n", "o" })
            n.push_back(make_node(k, k));
        for (const char* k : { "k", "l", "m", "n", "o" })
            Vectors::occurrences[static_cast<unsigned char>(*k)] = 3;
        set_list(list, n);

        list.reorder();
        // Here all weights are equal and nothing moves, unlike the tie between p and s in the
        // mixed list above.
        EXPECT_EQ(in_list_order(list), n);
    });
}

TEST(Key_List_order, PullForwardMovesKeywordsWhoseCharactersAreFixed)
{
    run_isolated([] {
        Key_List list;
        set_list(list,
            { make_node("b", "b"), make_node("bc", "bc"), make_node("c", "c"), make_node("ab", "ab"),
                make_node("f", "f") });
        for (unsigned char c : { 'a', 'b', 'c', 'f' })
            Vectors::occurrences[c] = 0;
        Vectors::occurrences['b'] = 3;
        Vectors::occurrences['c'] = 2;
        Vectors::occurrences['a'] = 1;
        Vectors::occurrences['f'] = 1;

        // The weights are b 3, bc 5, c 2, ab 4 and f 1, so weight alone gives bc, ab, b, c, f.
        // Placing bc fixes b and c, and the keywords b and c then move ahead of ab, which still
        // has a free character.
        list.reorder();
        EXPECT_EQ(keys_in_list_order(list), (std::vector<std::string> { "bc", "b", "c", "ab", "f" }));
    });
}

TEST(Key_List_order, PullForwardMovesAnEmptySignature)
{
    run_isolated([] {
        Key_List list;
        set_list(list, { make_node("x", "x"), make_node("y", "y"), make_node("empty", "") });
        Vectors::occurrences['x'] = 2;
        Vectors::occurrences['y'] = 1;

        // The empty signature weighs 0 and would sort last, but it has no character left to fix,
        // so it follows the first record placed.
        list.reorder();
        EXPECT_EQ(keys_in_list_order(list), (std::vector<std::string> { "x", "empty", "y" }));
    });
}

TEST(Key_List_order, PullForwardIndexesBytesAboveSevenBits)
{
    run_isolated([] {
        Key_List list;
        set_list(list, { make_node("a", "\xc3\xa9"), make_node("b", "\xa9"), make_node("c", "z") });
        Vectors::occurrences[0xc3] = 5;
        Vectors::occurrences[0xa9] = 4;
        Vectors::occurrences['z'] = 1;

        // The weights are 9, 4 and 1, and placing the first record fixes both of its bytes. As a
        // signed char 0xc3 would be a negative index, so the table has to be entered by the
        // unsigned value.
        list.reorder();
        EXPECT_EQ(keys_in_list_order(list), (std::vector<std::string> { "a", "b", "c" }));
        EXPECT_EQ(Key_List::determined_[0xc3], 1);
    });
}

TEST(Key_List_order, StringOrderSplicesChainsAndSortsEverything)
{
    run_isolated([] {
        Key_List list;
        List_Node* mid = make_node("mid");
        List_Node* zed = make_node("zed");
        List_Node* abc = make_node("abc");
        List_Node* linked_1 = make_node("aaa");
        List_Node* linked_2 = make_node("zzz");
        // The chain hangs off mid alone: aaa and zzz are reachable through link and not through
        // next until the sort splices them in.
        mid->link = linked_1;
        linked_1->link = linked_2;
        set_list(list, { mid, zed, abc });

        EXPECT_EQ(list.string_sort(), list.head);
        EXPECT_EQ(keys_in_list_order(list), (std::vector<std::string> { "aaa", "abc", "mid", "zed", "zzz" }));
        // All five records now stand in the main list, so a link left behind would make one
        // reachable twice.
        for (List_Node* p = list.head; p; p = p->next)
            EXPECT_EQ(p->link, nullptr) << p->key;
        EXPECT_EQ(list.alpha_sort, 0);
    });
}

TEST(Key_List_order, StringOrderReversesEqualTexts)
{
    run_isolated([] {
        Key_List list;
        std::vector<List_Node*> two = { make_node("same"), make_node("same") };
        set_list(list, two);
        list.string_sort();
        // The texts are identical, so the comparison is by pointer; equal texts come out in
        // reverse input order.
        EXPECT_EQ(in_list_order(list), (std::vector<List_Node*> { two[1], two[0] }));

        std::vector<List_Node*> three = { make_node("eq"), make_node("eq"), make_node("eq") };
        set_list(list, three);
        list.string_sort();
        EXPECT_EQ(in_list_order(list), (std::vector<List_Node*> { three[2], three[1], three[0] }));
        for (List_Node* p : two)
            delete p;
    });
}

TEST(Key_List_order, StringOrderComparesBytesAsUnsigned)
{
    run_isolated([] {
        Key_List list;
        set_list(list, { make_node("\xc3\xa9t\xc3\xa9"), make_node("zoo"), make_node("Zoo") });
        list.string_sort();
        // Z is 0x5a and z is 0x7a, both below 0xc3; compared as signed chars the accented word
        // would come first.
        EXPECT_EQ(keys_in_list_order(list), (std::vector<std::string> { "Zoo", "zoo", "\xc3\xa9t\xc3\xa9" }));
    });
}

TEST(Key_List_order, LongListsSortWithoutDeepRecursion)
{
    run_isolated([] {
        Key_List list;
        std::vector<List_Node*> n;
        const int count = 200000;
        for (int i = 0; i < count; i++) {
            n.push_back(make_node("k"));
            // 7919 shares no factor with 200000, so each value from 0 to 199999 occurs exactly
            // once, in scattered order. The largest product, 199999 * 7919, is about 1.58 billion
            // and still fits an int.
            n.back()->hash_value = (i * 7919) % count;
        }
        set_list(list, n);
        list.sort();
        int expected = 0;
        for (List_Node* p = list.head; p; p = p->next)
            ASSERT_EQ(p->hash_value, expected++);
        // The count also shows that no record was lost and that the list ends where it should.
        EXPECT_EQ(expected, count);
    });
}

TEST(Key_List_order, WeightOfAVeryLongSignatureStopsAtTheGreatestInt)
{
    run_isolated([] {
        Key_List list;
        const std::string long_signature(70000, 'x');
        set_list(list, { make_node("short", "y"), make_node("long", long_signature.c_str()) });
        // The weight would be 70000 * 70000 = 4900000000, beyond the int range. Wrapped to 32 bits
        // it would be 605032704, still ahead of the short record's 1, so the order alone would not
        // reveal the overflow and the stored weight is checked as well.
        Vectors::occurrences['x'] = 70000;
        Vectors::occurrences['y'] = 1;

        list.reorder();
        EXPECT_EQ(keys_in_list_order(list), (std::vector<std::string> { "long", "short" }));
        EXPECT_EQ(list.head->occurrence, INT32_MAX);
    });
}
