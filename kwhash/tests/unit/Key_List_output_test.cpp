/*
 * Checks the C source text that Key_List::output prints, without running the reader or the search.
 * A test sets the options, builds a finished list by hand with set_list and captures the printed
 * text through output_of; small helpers then cut lines out of it or count fragments. Options must
 * be parsed before output runs, because they choose the form of the generated code. Options and
 * Vectors::occurrences live outside the list, so the test bodies run inside run_isolated. Expected
 * strings are exact down to the spaces.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Isolated.h"
#include "Key_List.h"
#include "List_Node.h"
#include "Vectors.h"

namespace {
// One keyword of a hand-made list: its text, its hash value and the texts
// of the keywords linked to it.
struct Keyword {
    const char* key;
    int hash_value;
    // These go on the node's link chain and take over its hash value. A keyword that merely shares
    // the value is an entry of its own, like "bbb" and "ccc" at 3 in the first test.
    std::vector<const char*> linked;
};

// Copies the key to the heap, so the node does not depend on the caller's string. The length
// handed on leaves out the terminator, for which the buffer has its extra byte.
List_Node* make_node(const char* key, int hash_value)
{
    char* line = new char[std::strlen(key) + 1];
    std::strcpy(line, key);
    List_Node* node = new List_Node(line, static_cast<int>(std::strlen(key)));
    node->hash_value = hash_value;
    return node;
}

// Fills `list` as a finished search leaves it: sorted by hash value, with
// the counts that reading and the search set.
void set_list(Key_List& list, const std::vector<Keyword>& keywords, int duplicates)
{
    // Static storage keeps the list's pointer valid after this function returns.
    static char no_user_code[] = "";
    list.include_src = no_user_code;
    list.total_keywords = 0;
    list.list_length = 0;
    // Passed in rather than counted from the chains, because neighbours with equal hash values
    // count too: "ab" with "ba" linked, and "cd", all at 3, make 2.
    list.total_duplicates = duplicates;
    // Points at the pointer to fill next, first the head and later the last node's next, so an
    // empty list needs no special case and the given order is kept.
    List_Node** tail = &list.head;
    for (const Keyword& keyword : keywords) {
        List_Node* node = make_node(keyword.key, keyword.hash_value);
        List_Node** link = &node->link;
        for (const char* linked : keyword.linked) {
            *link = make_node(linked, keyword.hash_value);
            link = &(*link)->link;
            list.total_keywords++;
        }
        *tail = node;
        tail = &node->next;
        list.total_keywords++;
        list.list_length++;
    }
    // Walks chains as well as heads, since a linked keyword can be the longest or the shortest.
    // The bounds are only widened from what the list already holds, so the list must be freshly
    // constructed.
    for (List_Node* p = list.head; p; p = p->next)
        for (List_Node* q = p; q; q = q->link) {
            list.max_key_len = std::max<int>(list.max_key_len, q->length);
            list.min_key_len = std::min<int>(list.min_key_len, q->length);
        }
}

// What `list.output ()` writes to standard output.
std::string output_of(Key_List& list)
{
    // mkstemp writes the final name over the X's, hence a writable array. Its descriptor can be
    // closed at once because the file is reopened by name.
    char name[] = "/tmp/kwhash_output_XXXXXX";
    int fd = mkstemp(name);
    EXPECT_NE(fd, -1);
    close(fd);
    std::fflush(stdout);
    // freopen closes the descriptor behind stdout; this copy is the way back to the original
    // output.
    int saved = dup(fileno(stdout));
    EXPECT_NE(std::freopen(name, "w", stdout), nullptr);
    EXPECT_EQ(list.output(), 0);
    // Flush before the descriptor is switched back, or text still in the buffer would go to the
    // original output and be missing from the file.
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);

    std::string text;
    if (FILE* f = std::fopen(name, "r")) {
        for (int c; (c = std::getc(f)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(f);
    }
    unlink(name);
    return text;
}

// The lines of `text` from the first one that contains `from` on, `count`
// of them.
std::string lines_from(const std::string& text, const std::string& from, int count)
{
    size_t start = text.find(from);
    if (start == std::string::npos)
        return "<" + from + " not found>";
    // Goes back to the start of the line. If no newline precedes the match, rfind gives npos, and
    // npos + 1 wraps to 0, the start of the text.
    start = text.rfind('\n', start) + 1;
    size_t end = start;
    // Each round moves the end to the next newline, which the + 1 below includes in the result. If
    // the text has fewer lines left, the loop stops at npos and the whole rest is returned.
    for (int i = 0; i < count && end != std::string::npos; i++)
        end = text.find('\n', end + 1);
    return text.substr(start, end == std::string::npos ? end : end - start + 1);
}

int occurrences_of(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after the last match, so overlapping matches count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        count++;
    return count;
}
} // namespace

TEST(Key_List_output, LookupArrayEncodesAGroupInTwoFreeCellsBelowIt)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-D" }), 0);
        Key_List list;
        // Hash values 0 to 6 give seven cells. "bbb" and "ccc" fill slots 1 and 2, so cells 1 and
        // 2 hold the negated first slot, -1, and the negated count, -2. Cell 3 holds -8 = -(6 +
        // 2), the largest hash value plus the distance down to cell 1. The last cell holds 3, the
        // slot of "dddd".
        set_list(list, { { "aa", 0, {} }, { "bbb", 3, {} }, { "ccc", 3, {} }, { "dddd", 6, {} } }, 1);
        const std::string text = output_of(list);

        EXPECT_EQ(lines_from(text, "lookup[] =", 3),
            "  static signed char lookup[] =\n"
            "    {\n"
            "       0, -1, -2, -8, -1, -1,  3, \n");
        EXPECT_NE(text.find("      \"aa\", \n      \"bbb\", \n      \"ccc\", \n      \"dddd\", \n"), std::string::npos);
    });
}

// Cell kinds are told apart by value ranges only; a group that cannot be
// encoded within them takes the switch form instead of losing keywords.
TEST(Key_List_output, LookupArrayFallsBackWhenAGroupCannotBeEncoded)
{
    struct Case {
        const char* what;
        std::vector<Keyword> keywords;
        int duplicates;
    };
    // In the first case the values 0 to 2 occupy all three cells. In the second, the group at 0
    // would refer one cell up with 4 + 1 = 5, which is also the slot of "ffff". In the third, the
    // keywords at 0 and 1 take slots 0 to 5, so the pair at 4 starts at slot 6, above the largest
    // hash value 4.
    const std::vector<Case> cases = {
        { "no two free cells", { { "a", 0, { "b" } }, { "cc", 1, {} }, { "ddd", 2, {} } }, 1 },
        { "upward reference within the slots (5 < WORDLIST_SIZE 6)",
            { { "ab", 0, { "ba", "ca", "da" } }, { "eee", 3, {} }, { "ffff", 4, {} } }, 3 },
        { "first slot beyond MAX_HASH_VALUE",
            { { "a", 0, {} }, { "bb", 1, { "cc", "dd", "ee", "gg" } }, { "hhh", 4, { "iii" } } }, 5 },
    };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options({ "-D" }), 0);
            Key_List list;
            set_list(list, c.keywords, c.duplicates);
            const std::string text = output_of(list);

            EXPECT_EQ(text.find("lookup["), std::string::npos) << c.what;
            EXPECT_NE(text.find("              switch (key)\n"), std::string::npos) << c.what;
            // Just -D was given, so output itself has turned the switch form on.
            EXPECT_TRUE(option[SWITCH]) << c.what;
            // Every keyword is tried from the table, by slot.
            int keywords = 0;
            for (const Keyword& k : c.keywords)
                keywords += 1 + static_cast<int>(k.linked.size());
            for (int slot = 0; slot < keywords; slot++)
                EXPECT_NE(text.find("resword = wordlist[" + std::to_string(slot) + "];"), std::string::npos)
                    << c.what << ", slot " << slot;
        });
}

TEST(Key_List_output, UpwardPlacementKeepsReferencesAboveTheSlots)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-D" }), 0);
        Key_List list;
        // The group at 0 has no free pair below it and goes up to the cells
        // 1 and 2; its reference 7 lies above the slots 0 .. 4.
        set_list(list, { { "ab", 0, { "ba" } }, { "cc", 3, {} }, { "ddd", 4, {} }, { "eeee", 6, {} } }, 1);
        const std::string text = output_of(list);
        // "ab" and "ba" fill slots 0 and 1, so cell 1 holds the first slot, 0, and cell 2 the
        // negated count, -2. The reference is 7 = 6 + 1, the largest hash value plus the distance
        // up to cell 1. Cell 5 stays empty at -1.
        EXPECT_EQ(lines_from(text, "lookup[] =", 3),
            "  static signed char lookup[] =\n"
            "    {\n"
            "       7,  0, -2,  2,  3, -1,  4, \n");
    });
}

// The filler max_hash_value + 1 must fit the element type of asso_values.
TEST(Key_List_output, AssociatedValuesTypeHoldsTheFiller)
{
    struct Case {
        int max_hash_value;
        const char* type;
        // Characters the number takes up in the table, without its comma.
        int width;
    };
    // 254 gives the filler 255, which an unsigned char still holds; 255 gives 256 and needs short.
    // In the same way 65534 gives 65535 and fits short, while 65535 gives 65536 and needs int.
    const Case cases[] = { { 9, "char", 2 }, { 99, "char", 3 }, { 100, "char", 4 }, { 253, "char", 4 },
        { 254, "char", 4 }, { 255, "short", 4 }, { 65534, "short", 6 }, { 65535, "int", 6 } };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options({}), 0);
            Key_List list;
            set_list(list, { { "a", 0, {} }, { "bb", c.max_hash_value, {} } }, 0);
            // No reading has filled these counts; zeros make every character one that does not
            // occur.
            std::memset(Vectors::occurrences, 0, sizeof Vectors::occurrences);
            const std::string text = output_of(list);
            EXPECT_NE(text.find(std::string("  static unsigned ") + c.type + " asso_values[] =\n"), std::string::npos)
                << c.max_hash_value;
            // Every byte has an entry; no character occurs, so all hold the filler.
            const std::string filler = std::to_string(c.max_hash_value + 1) + ",";
            // The filler's size includes the comma, hence the + 1. In width 4, "101," gets one
            // space in front; in width 2, "10," gets none, as 2 - 3 + 1 comes to 0.
            const std::string entry = std::string(c.width - filler.size() + 1, ' ') + filler;
            EXPECT_EQ(occurrences_of(text, entry), 2 * 256) << c.max_hash_value;
        });
}

TEST(Key_List_output, LengthTableTypeHoldsTheLongestKeyword)
{
    struct Case {
        int max_key_len;
        const char* type;
    };
    // Both sides of the limits 255 and 65535, the largest values of an 8-bit and a 16-bit unsigned
    // type.
    const Case cases[] = { { 255, "char" }, { 256, "short" }, { 65535, "short" }, { 65536, "long" } };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options({ "-l" }), 0);
            Key_List list;
            const std::string longest(c.max_key_len, 'x');
            set_list(list, { { "a", 0, {} }, { longest.c_str(), 1, {} } }, 0);
            EXPECT_NE(output_of(list).find(std::string("  static unsigned ") + c.type + " lengthtable[] =\n"),
                std::string::npos)
                << c.max_key_len;
        });
}

TEST(Key_List_output, GapRunsStandNineToALine)
{
    struct Case {
        int lowest;
        const char* table;
    };
    // The lowest hash value is also the number of empty entries before "kw". Nine fill exactly one
    // line, and "kw" then stands behind twelve spaces; a tenth opens a second line, after which
    // "kw" has six.
    const Case cases[] = {
        { 9,
            "    {\n"
            "      \"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\n"
            "            \"kw\", \n" },
        { 10,
            "    {\n"
            "      \"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\n"
            "      \"\",\n"
            "      \"kw\", \n" },
    };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options({}), 0);
            Key_List list;
            set_list(list, { { "kw", c.lowest, {} }, { "x", c.lowest + 19, {} } }, 0);
            const std::string text = output_of(list);
            EXPECT_NE(text.find(std::string("  static const char *wordlist[] =\n") + c.table), std::string::npos)
                << c.lowest;
            // Eighteen gap entries between the two keywords: two full lines, then
            // the next keyword on a line of its own.
            EXPECT_NE(text.find("\"\",\n      \"x\", \n    };\n"), std::string::npos) << c.lowest;
        });
}

TEST(Key_List_output, SwitchBlocksFollowTheQuota)
{
    struct Case {
        const char* switches;
        int keywords;
        int range_tests;
        int blocks;
    };
    // Keywords divided by switches give the block size. 9 / 3 = 3 makes three blocks, each behind
    // a range test; 10 / 3 = 3 leaves one keyword over, which gets a fourth block without a test.
    // Twenty switches for four keywords come down to one keyword a block.
    const Case cases[] = { { "3", 9, 3, 3 }, { "3", 10, 3, 4 }, { "20", 4, 4, 4 }, { "1", 5, 0, 1 } };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options({ "-S", c.switches }), 0);
            Key_List list;
            std::vector<std::string> keys;
            std::vector<Keyword> keywords;
            // The strings are complete before the next loop takes their c_str pointers: push_back
            // can move the strings, and the characters of a short one may move with it.
            for (int i = 0; i < c.keywords; i++)
                keys.push_back(std::string(1, static_cast<char>('a' + i)));
            for (int i = 0; i < c.keywords; i++)
                keywords.push_back({ keys[i].c_str(), 2 * i + 1, {} });
            set_list(list, keywords, 0);
            const std::string text = output_of(list);
            EXPECT_EQ(occurrences_of(text, "          if (key <= "), c.range_tests)
                << c.switches << " switches, " << c.keywords << " keywords";
            EXPECT_EQ(occurrences_of(text, "              const char *s;\n"), c.blocks)
                << c.switches << " switches, " << c.keywords << " keywords";
        });
}

// The plain form's function returns a pointer: the keyword, never the
// truth value 1.
TEST(Key_List_output, PlainSwitchFormReturnsTheKeyword)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-S", "1" }), 0);
        Key_List list;
        set_list(list, { { "do", 2, {} }, { "if", 5, {} } }, 0);
        // Labels are relative to the smallest hash value, so 2 and 5 become 0 and 3. The first
        // characters are compared directly, and strcmp starts at the second.
        EXPECT_NE(output_of(list).find("              const char *s;\n\n"
                                       "              switch (key - 2)\n"
                                       "                {\n"
                                       "                case  0: s = \"do\"; break;\n"
                                       "                case  3: s = \"if\"; break;\n"
                                       "                default: return 0;\n"
                                       "                }\n"
                                       "              return *str == *s && !strcmp (s + 1, str + 1) ? s : 0;\n"),
            std::string::npos);
    });
}

// Lengths below the smallest key position must not reach the default
// label, which would add positions beyond the string.
TEST(Key_List_output, ShortLengthsAddNoNumberedPosition)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "5,2,$" }), 0);
        Key_List list;
        set_list(list, { { "a", 2, {} }, { "bcd", 4, {} }, { "efghij", 7, {} } }, 0);
        // Position p reads str[p - 1], and the cases fall through from the largest position down.
        // Length 3 enters at case 3 and adds str[1]; length 1 adds nothing in the switch; length 6
        // takes default and adds str[4] and str[1]. The last character, asked for by $, is added
        // after the switch.
        EXPECT_NE(output_of(list).find("  switch (hval)\n    {\n      default:\n"
                                       "      case 5:\n"
                                       "        hval += asso_values[(unsigned char) str[4]];\n"
                                       "      case 4:\n"
                                       "      case 3:\n"
                                       "      case 2:\n"
                                       "        hval += asso_values[(unsigned char) str[1]];\n"
                                       "      case 1:\n"
                                       "        break;\n"
                                       "    }\n"
                                       "  return hval + asso_values[(unsigned char) str[len - 1]];\n"),
            std::string::npos);
    });
}

// Only an empty keyword (or option O) lets a string of length 0 reach the
// hash; it must then not be read at its last character.
TEST(Key_List_output, EmptyStringIsHashedWithoutReading)
{
    struct Case {
        std::vector<std::string> args;
        const char* empty_key;
        // Whether the length test must be printed; the comparison below checks its absence as well
        // as its presence.
        bool guarded;
    };
    const Case cases[] = { { {}, "x", false }, { {}, "", true }, { { "-O" }, "x", true }, { { "-k", "*" }, "", true } };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options(c.args), 0);
            Key_List list;
            set_list(list, { { c.empty_key, 0, {} }, { "abc", 3, {} } }, 0);
            EXPECT_EQ(output_of(list).find("  if (len == 0)\n    return 0;\n") != std::string::npos, c.guarded)
                << "keyword \"" << c.empty_key << "\"";
        });
}

// Several keywords of the list share a hash value and one of them has
// linked keywords: every keyword of that value is tried.
TEST(Key_List_output, SwitchCaseTriesEveryKeywordOfAMixedGroup)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-S", "1", "-D" }), 0);
        Key_List list;
        set_list(list, { { "ab", 3, { "ba" } }, { "cd", 3, {} }, { "efg", 5, {} } }, 2);
        // The head "ab", its linked "ba" and the next entry "cd" are tried in list order, and
        // return 0 ends the case when none matches. The lone keyword at 5 leaves through break
        // instead. Labels here are the hash values themselves, not offsets from the smallest.
        EXPECT_NE(output_of(list).find(
                      "                case  3:\n"
                      "                  resword = \"ab\";\n"
                      "                  if (*str == *resword && !strcmp (str + 1, resword + 1)) return resword;\n"
                      "                  resword = \"ba\";\n"
                      "                  if (*str == *resword && !strcmp (str + 1, resword + 1)) return resword;\n"
                      "                  resword = \"cd\";\n"
                      "                  if (*str == *resword && !strcmp (str + 1, resword + 1)) return resword;\n"
                      "                  return 0;\n"
                      "                case  5:\n"
                      "                  resword = \"efg\"; break;\n"),
            std::string::npos);
    });
}

// Every literal denotes the keyword's bytes; a comment that quotes the
// keyword is not ended by it.
TEST(Key_List_output, KeywordsAreWrittenAsTheirBytes)
{
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // The keyword has eight bytes, hence len == 8. In a literal the quote and the backslash are
    // escaped, the second question mark too, so that no trigraph can form, and the carriage return
    // becomes \015. In the generated comment the bytes stand as they are, except that a backslash
    // parts * from /.
    const Case cases[] = {
        { {}, "      \"q*/\\\"\\\\?\\?\\015\", \n" },
        { { "-d" }, "      \"q*/\\\"\\\\?\\?\\015\",  /* hash value = 0, slot = 0 */\n" },
        { { "-S", "1" }, "                case  0: s = \"q*/\\\"\\\\?\\?\\015\"; break;\n" },
        { { "-S", "1", "-l" },
            "                case  0: if (len == 8) s = \"q*/\\\"\\\\?\\?\\015\"; else return 0; break;\n" },
        { { "-S", "1", "-p", "-d" },
            "                  /* hash value =    0, keyword = \"q*\\/\"\\?\?\r\" */\n"
            "                  resword = \"q*/\\\"\\\\?\\?\\015\"; break;\n" },
    };
    for (const Case& c : cases)
        run_isolated([&c] {
            ASSERT_EQ(parse_options(c.args), 0);
            Key_List list;
            set_list(list, { { "q*/\"\\?\?\r", 0, {} } }, 0);
            const std::string text = output_of(list);
            EXPECT_NE(text.find(c.line), std::string::npos) << c.line << "\n" << text;
        });
}

// With the empty keyword alone under -k '*' no case follows the default
// label of the hash's switch.
TEST(Key_List_output, EmptyKeywordAloneLabelsAStatement)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-k", "*", "-L", "C++" }), 0);
        Key_List list;
        set_list(list, { { "", 0, {} } }, 0);
        // The longest keyword has length 0, so '*' yields no position and no numbered case. The
        // cast to void gives the label its statement and counts as a use of the table.
        EXPECT_NE(output_of(list).find("  switch (hval)\n    {\n      default:\n"
                                       "        (void) asso_values;\n"
                                       "    }\n"),
            std::string::npos);
    });
}
