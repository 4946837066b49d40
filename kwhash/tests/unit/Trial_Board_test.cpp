#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Bool_Array.h"
#include "Isolated.h"
#include "Trial_Board.h"
#include "Vectors.h"

namespace {
const char alphabet[] = "abcd";

// A keyword list whose signatures are drawn from a few characters, so that
// characters repeat within signatures and bases coincide.
class Keywords {
public:
    Keywords(std::mt19937& rng, int count)
    {
        for (int i = 0; i < count; i++) {
            const int length = 1 + static_cast<int>(rng() % 3);
            char* line = new char[length + 1];
            std::memset(line, 'x', length);
            line[length] = '\0';
            auto node = std::make_unique<List_Node>(line, length);
            std::string sig;
            for (int n = 1 + static_cast<int>(rng() % 4); n > 0; n--)
                sig += alphabet[rng() % 4];
            std::sort(sig.begin(), sig.end());
            delete[] node->keysig;
            node->keysig = new char[sig.size() + 1];
            std::strcpy(node->keysig, sig.c_str());
            if (!nodes.empty())
                nodes.back()->next = node.get();
            nodes.push_back(std::move(node));
        }
    }

    // The hash value under the present table, computed apart from the
    // stored one.
    static int hash(const List_Node& node)
    {
        int sum = node.length;
        for (const char* p = node.keysig; *p; p++)
            sum += Vectors::asso_values[static_cast<unsigned char>(*p)];
        return sum;
    }

    // Collisions of the keywords 0 .. last when `c` has `value`.
    int collisions(int last, char c, int value) const
    {
        int& entry = Vectors::asso_values[static_cast<unsigned char>(c)];
        const int saved = entry;
        entry = value;
        std::set<int> distinct;
        for (int i = 0; i <= last; i++)
            distinct.insert(hash(*nodes[i]));
        entry = saved;
        return last + 1 - static_cast<int>(distinct.size());
    }

    std::vector<std::unique_ptr<List_Node>> nodes;
};
} // namespace

// Random small boards: every value of a lifted character, tried often
// enough that the board also counts all values at once, gives the count of
// the whole prefix while it stays below the allowance; landing stores the
// hash values of the table.
TEST(Trial_Board, CountsEveryTryAsTheWholePrefixWould)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({}), 0);
        std::mt19937 rng(13);
        for (int round = 0; round < 200; round++) {
            const int range = 1 << (rng() % 6);
            Keywords keywords(rng, 2 + static_cast<int>(rng() % 40));
            for (const char* c = alphabet; *c; c++)
                Vectors::asso_values[static_cast<unsigned char>(*c)] = static_cast<int>(rng() % range);

            const int hash_bound = 3 + range * 4;
            Bool_Array marks;
            Trial_Board board;
            ASSERT_EQ(marks.open(hash_bound + 1), 0);
            ASSERT_EQ(board.open(keywords.nodes[0].get(), hash_bound, range), 0);

            const int count = static_cast<int>(keywords.nodes.size());
            int hashed = 0;
            for (int last = 0; last < count; last += 1 + static_cast<int>(rng() % 4))
                for (int n = 0; n < 3; n++) {
                    // As in the search: a keyword's hash value is computed when
                    // it comes up, and the board keeps it from then on.
                    for (; hashed <= last; hashed++)
                        keywords.nodes[hashed]->hash_value = Keywords::hash(*keywords.nodes[hashed]);
                    const char c = alphabet[rng() % 4];
                    const int allowance = 1 + static_cast<int>(rng() % 4);
                    board.lift(c, keywords.nodes[last].get());
                    for (int pass = 0; pass < 3; pass++)
                        for (int value = 0; value < range; value++) {
                            marks.reset();
                            const int got = board.collisions(value, allowance, marks);
                            const int expected = keywords.collisions(last, c, value);
                            if (expected < allowance)
                                ASSERT_EQ(got, expected) << "round " << round << " value " << value;
                            else
                                ASSERT_GE(got, allowance) << "round " << round << " value " << value;
                        }

                    const int value = static_cast<int>(rng() % range);
                    board.land(value);
                    Vectors::asso_values[static_cast<unsigned char>(c)] = value;
                    for (int i = 0; i <= last; i++)
                        ASSERT_EQ(keywords.nodes[i]->hash_value, Keywords::hash(*keywords.nodes[i]))
                            << "round " << round << " keyword " << i;
                }
        }
    });
}
