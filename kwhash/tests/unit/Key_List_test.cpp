/*
 * Feeds input text to Key_List::read_keys through standard input and checks the list it builds,
 * the status it returns, what it logs and what it leaves unread. Most tests walk a table of cases,
 * each run inside run_isolated because options, standard input and the Vectors counts are shared
 * outside the list. The order is fixed: parse the options, put the input in place, construct the
 * list, read. Tests that look at the log capture standard error around these steps, and some
 * destroy the list first so that its closing dump is caught too.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Isolated.h"
#include "Key_List.h"
#include "Options.h"
#include "Vectors.h"

namespace {
// The list as "[key]" per record, each followed by its chain as "{[a][b]}".
std::string render(const Key_List& list)
{
    std::string text;
    // Follows next from head to head and link down a chain, so both orders show in the text; a
    // keyword of length 0 appears as [].
    for (const List_Node* ptr = list.head; ptr != nullptr; ptr = ptr->next) {
        text += "[" + std::string(ptr->key) + "]";
        if (ptr->link != nullptr) {
            text += "{";
            for (const List_Node* dup = ptr->link; dup != nullptr; dup = dup->link)
                text += "[" + std::string(dup->key) + "]";
            text += "}";
        }
    }
    return text;
}

struct Reading_Case {
    const char* name;
    std::vector<std::string> args;
    // A std::string, since some inputs hold NUL bytes. Those are built with an explicit length,
    // because a bare literal would be cut at its first NUL.
    std::string input;
    std::string list; // render() of the list read
    std::string include_src;
    std::string unread; // what stays on standard input
    int has_trailing_code;
    // Counts linked keywords as well; less total_duplicates it gives the entries of the list
    // itself. Three equal "ab" make 3 keywords, 2 duplicates and one entry.
    int total_keywords;
    int total_duplicates;
    int min_key_len;
    int max_key_len;
};

TEST(KeyList, ReadsTheSectionsOfTheInput)
{
    // Linking goes by the key signature. Under -k 1, "ab" and "abc" stay apart because their
    // lengths take part, and -n drops the length, so such keywords are linked. A new duplicate
    // goes in directly behind the head: "aA", "aB", "aC" read in this order give "aA" with the
    // chain "aC", "aB".
    const Reading_Case cases[] = {
        { "plain keywords", {}, "if\nelse\nwhile\n", "[if][else][while]", "", "", 0, 3, 0, 2, 5 },
        { "last line without newline", {}, "if\nelse", "[if][else]", "", "", 0, 2, 0, 2, 4 },
        { "user code (with the newline after %{) and trailing text", {},
            "%{\n#include <a.h>\nint x;\n%}\nif\n%%\nint tail;\n%%\n", "[if]", "\n#include <a.h>\nint x;",
            "int tail;\n%%\n", 1, 1, 0, 2, 2 },
        { "empty user code", {}, "%{%}\nif\n", "[if]", "", "", 0, 1, 0, 2, 2 },
        { "user code on one line loses the character before %}", {}, "%{int x;%}\nif\n", "[if]", "int x", "", 0, 1, 0,
            2, 2 },
        { "text after %} is discarded", {}, "%{\nA\n%} junk\nif\n", "[if]", "\nA", "", 0, 1, 0, 2, 2 },
        { "%% inside the block does not end it", {}, "%{\na %% b %%} c\n%}\nif\n", "[if]", "\na %% b %%} c", "", 0, 1,
            0, 2, 2 },
        { "first keyword line %% is a keyword", {}, "%{\n%}\n%%\nif\n%%\nrest", "[%%][if]", "", "rest", 1, 2, 0, 2, 2 },
        { "keyword may begin with % after the block", {}, "%{\n%}\n%x\n", "[%x]", "", "", 0, 1, 0, 2, 2 },
        { "lines are neither trimmed nor skipped", {}, "if\n\n  else\n", "[if][][  else]", "", "", 0, 3, 0, 0, 6 },
        { "CR stays part of the keyword", {}, "if\r\nelse\r\n%%\r\n", "[if\r][else\r][%%\r]", "", "", 0, 3, 0, 3, 5 },
        { "a NUL after the delimiter is no part of the keyword", {}, std::string("a,\0b\nc\n", 7), "[a][c]", "", "", 0,
            2, 0, 1, 1 },
        { "delimiter ends the keyword", { "-e", ";" }, "a,b;c\nd;e\n", "[a,b][d]", "", "", 0, 2, 0, 1, 3 },
        { "three equal signatures", { "-D" }, "ab\nab\nab\n", "[ab]{[ab][ab]}", "", "", 0, 3, 2, 2, 2 },
        { "chain in reverse reading order", { "-D", "-k", "1" }, "aA\nbx\naB\naC\n", "[aA]{[aC][aB]}[bx]", "", "", 0, 4,
            2, 2, 2 },
        { "different lengths are not linked", { "-k", "1" }, "ab\nabc\n", "[ab][abc]", "", "", 0, 2, 0, 2, 3 },
        { "without the length they are", { "-D", "-n", "-k", "1" }, "abc\nab\na\n", "[abc]{[a][ab]}", "", "", 0, 3, 2,
            1, 3 },
        { "all characters", { "-D", "-k", "*" }, "ab\nba\nabcd\n", "[ab]{[ba]}[abcd]", "", "", 0, 3, 1, 2, 4 },
    };
    for (const Reading_Case& c : cases)
        run_isolated([&] {
            // Options come before reading, since they decide whether a declaration is expected,
            // where a keyword ends and which characters form its signature.
            ASSERT_EQ(parse_options(c.args), 0);
            feed_stdin(c.input);
            testing::internal::CaptureStderr();
            Key_List list;
            int status = list.read_keys();
            // Taken before the first assertion, so the capture has ended even if that assertion
            // leaves the lambda.
            std::string log = testing::internal::GetCapturedStderr();
            ASSERT_EQ(status, 0) << c.name << "\n" << log;
            EXPECT_EQ(render(list), c.list) << c.name;
            EXPECT_EQ(list.include_src, c.include_src) << c.name;
            // Reading must stop right after the line with the closing %%. In the trailing-text
            // case both remaining lines are still there, the second %% included.
            EXPECT_EQ(rest_of_stdin(), c.unread) << c.name;
            EXPECT_EQ(list.has_trailing_code, c.has_trailing_code) << c.name;
            EXPECT_EQ(list.total_keywords, c.total_keywords) << c.name;
            EXPECT_EQ(list.total_duplicates, c.total_duplicates) << c.name;
            EXPECT_EQ(list.list_length, c.total_keywords - c.total_duplicates) << c.name;
            EXPECT_EQ(list.keyword_list_length(), list.list_length);
            EXPECT_EQ(list.min_key_len, c.min_key_len) << c.name;
            EXPECT_EQ(list.max_key_length(), c.max_key_len) << c.name;
            EXPECT_EQ(list.array_type, Key_List::default_array_type) << c.name;
            EXPECT_EQ(list.return_type, Key_List::default_return_type) << c.name;
            EXPECT_STREQ(list.struct_tag, "char *") << c.name;
        });
}

struct Declaration_Case {
    std::vector<std::string> args;
    std::string input;
    // The declaration without its closing semicolon and without the line break before %%. The %%
    // may also follow the semicolon on the same line.
    std::string array_type;
    // The text before the brace, ending in exactly one space: "struct kw{" and "struct kw" with
    // the brace on the next line both give "struct kw ". Without a brace, the whole type plus a
    // space.
    std::string struct_tag;
    // Under -p, the text before the brace plus an asterisk. Unlike in struct_tag no space is
    // added, so "struct kw{" gives "struct kw*" and "struct kw {" gives "struct kw *".
    std::string return_type; // empty: the default
    std::string list;
    // What follows the delimiter on the first keyword's line, blanks kept: "if, 1" gives " 1". A
    // line without a delimiter gives an empty text.
    std::string first_rest;
};

TEST(KeyList, ReadsTheStructureDeclaration)
{
    const Declaration_Case cases[] = {
        { { "-t" }, "struct kw { char *name; int v; };\n%%\nif, 1\nelse\n", "struct kw { char *name; int v; }",
            "struct kw ", "", "[if][else]", " 1" },
        { { "-t", "-p" }, "struct kw { char *name; };\n%%\nif,1\n", "struct kw { char *name; }", "struct kw ",
            "struct kw *", "[if]", "1" },
        { { "-t", "-p" }, "struct kw{ char *name; }\n%% junk\nif\n", "struct kw{ char *name; }", "struct kw ",
            "struct kw*", "[if]", "" },
        { { "-t" }, "struct kw\n{\n  char *name;\n};\n%%\n%if\n", "struct kw\n{\n  char *name;\n}", "struct kw ", "",
            "[%if]", "" },
        { { "-t", "-p" }, "{ char *name; }\n%%\nif\n", "{ char *name; }", " ", "*", "[if]", "" },
        { { "-t" }, "%{\nint x;\n%}\nchar *\n%%\nif\n", "char *", "char * ", "", "[if]", "" },
        { { "-t" }, "struct a { int b; };%%\nif\n", "struct a { int b; }", "struct a ", "", "[if]", "" },
    };
    for (const Declaration_Case& c : cases)
        run_isolated([&] {
            ASSERT_EQ(parse_options(c.args), 0);
            feed_stdin(c.input);
            Key_List list;
            ASSERT_EQ(list.read_keys(), 0) << c.input;
            EXPECT_NE(list.array_type, Key_List::default_array_type);
            EXPECT_EQ(list.array_type, c.array_type);
            EXPECT_EQ(list.struct_tag, c.struct_tag);
            if (c.return_type.empty())
                EXPECT_EQ(list.return_type, Key_List::default_return_type);
            else
                EXPECT_EQ(list.return_type, c.return_type);
            EXPECT_EQ(render(list), c.list);
            EXPECT_EQ(list.head->rest, c.first_rest);
        });
}

struct Failure_Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string log; // the whole log, "" for none; "%N" stands for the internal error's tail
};

TEST(KeyList, FailsOnBadInputWithTheRightMessage)
{
    const std::string no_words = "No words in input file, did you forget to prepend %% or use -t accidentally?\n";
    const Failure_Case cases[] = {
        { "empty input", {}, "", no_words },
        { "empty input with -t", { "-t" }, "", "" },
        { "only a user-code block", {}, "%{\nint x;\n%}\n", no_words },
        { "only a declaration", { "-t" }, "struct a;\n%%\n", no_words },
        { "input begins with %%", {}, "%%\nif\n", "%N%" },
        { "input begins with %% under -t", { "-t" }, "%%\nif\n", "%N%" },
        { "first keyword begins with %", {}, "%if\n", "%Ni" },
        { "a lone %", {}, "%", "" },
        { "block without its end", {}, "%{\nint x;\nif\n", "" },
        { "block ending in %", {}, "%{\nint x;%", "" },
        { "declaration without its end", { "-t" }, "struct a { int b; };\nif\n", "" },
        { "NUL in the first keyword", {}, std::string("a\0b\nc\n", 6),
            "Keyword on line 1 holds a NUL byte, which a C string cannot hold.\n" },
        { "NUL in a keyword, lines counted through user code and declaration", { "-t" },
            std::string("%{\nint x;\n%} junk\nstruct a { char *name; };\n%%\nif,\0\nab\0cd,1\nx\n", 62),
            "Keyword on line 7 holds a NUL byte, which a C string cannot hold.\n" },
        { "identical signatures without -D", { "-k", "1" }, "ab\nac\nad\n",
            "Static key link: \"ac\" = \"ab\", with key set \"a\".\n"
            "Static key link: \"ad\" = \"ab\", with key set \"a\".\n"
            "2 input keysigs have identical hash values,\ntry different key positions or use option -D.\n" },
    };
    for (const Failure_Case& c : cases)
        run_isolated([&] {
            ASSERT_EQ(parse_options(c.args), 0);
            feed_stdin(c.input);
            testing::internal::CaptureStderr();
            {
                // The inner scope destroys the list while standard error is still captured, so
                // anything its destructor writes is part of the compared log.
                Key_List list;
                EXPECT_EQ(list.read_keys(), -1) << c.name;
            }
            std::string log = testing::internal::GetCapturedStderr();
            // This message carries a source line number that edits to Key_List.cpp would shift, so
            // just its beginning and end are compared. "%Ni" expects it to begin with "internal
            // error, i != '{' on line ".
            if (c.log.compare(0, 2, "%N") == 0) {
                std::string head = "internal error, " + c.log.substr(2) + " != '{' on line ";
                EXPECT_EQ(log.compare(0, head.size(), head), 0) << c.name << ": " << log;
                const std::string tail = " in file Key_List.cpp";
                // Without this check a shorter log would make the subtraction below wrap around,
                // and substr would throw.
                ASSERT_GE(log.size(), tail.size());
                EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << c.name << ": " << log;
            } else
                EXPECT_EQ(log, c.log) << c.name;
        });
}

struct Warning_Case {
    std::vector<std::string> args;
    bool link_messages;
    bool careful_message;
};

TEST(KeyList, DuplicateWarningsFollowOptionsDAndMAndD)
{
    // The two messages are switched separately: -d adds the line for a link, and -m removes the
    // closing count. -D is present throughout, so reading succeeds despite the duplicates.
    const Warning_Case cases[] = {
        { { "-D" }, false, true },
        { { "-D", "-m" }, false, false },
        { { "-D", "-d" }, true, true },
        { { "-D", "-d", "-m" }, true, false },
    };
    for (const Warning_Case& c : cases)
        run_isolated([&] {
            std::vector<std::string> args = c.args;
            args.insert(args.end(), { "-k", "1" });
            // Started before the options are parsed, so the log also takes in anything written
            // during parsing.
            testing::internal::CaptureStderr();
            ASSERT_EQ(parse_options(args), 0);
            // Under -k 1, "ac" and "ad" have the signature of "ab", which makes the 2 of the
            // message. "xy" in between shows that a match need not be the keyword read just
            // before.
            feed_stdin("ab\nac\nxy\nad\n");
            {
                Key_List list;
                EXPECT_EQ(list.read_keys(), 0);
            }
            std::string log = testing::internal::GetCapturedStderr();
            const std::string link = "Static key link: \"ad\" = \"ab\", with key set \"a\".\n";
            const std::string careful = "2 input keysigs have identical hash values, examine output carefully...\n";
            EXPECT_EQ(log.find(link) != std::string::npos, c.link_messages) << log;
            EXPECT_EQ(log.find(careful) != std::string::npos, c.careful_message) << log;
        });
}

TEST(KeyList, AllCharactersSizeSignaturesByTheLongestKeyword)
{
    // One round repeats -D and leaves the duplicate warning on, the other turns it off with -m;
    // the signature size must not depend on that.
    for (const char* mute : { "-D", "-m" })
        run_isolated([&] {
            ASSERT_EQ(parse_options({ "-k", "*", "-D", mute }), 0);
            feed_stdin("ab\nba\nabcdefg\n");
            Key_List list;
            ASSERT_EQ(list.read_keys(), 0);
            // The length of "abcdefg", which is read last; a size taken from the first keyword
            // would be 2.
            EXPECT_EQ(Options::max_keysig_size(), 7);
        });
}

TEST(KeyList, CountsOccurrencesOfLinkedKeywordsToo)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-D" }), 0);
        feed_stdin("ab\nab\n\xc3\xa9\n");
        Key_List list;
        ASSERT_EQ(list.read_keys(), 0);
        // The second "ab" sits on the chain of the first, yet its characters count.
        EXPECT_EQ(Vectors::occurrences['a'], 2);
        EXPECT_EQ(Vectors::occurrences['b'], 2);
        // Bytes above 127 must index the table as unsigned values; as a signed char, 0xc3 would be
        // -61.
        EXPECT_EQ(Vectors::occurrences[0xc3], 1);
        EXPECT_EQ(Vectors::occurrences[0xa9], 1);
    });
}

TEST(KeyList, ReadsVeryLongLinesAndLeavesTheTrailingText)
{
    run_isolated([] {
        ASSERT_EQ(parse_options({ "-t" }), 0);
        // Far longer than a usual stream buffer, so a line has to be put together from several
        // fills. The trailing text has no newline and must still come back whole.
        const std::string keyword(100000, 'k'), attributes(100000, 'v'), tail(200000, 't');
        feed_stdin("struct s { char *name; };\n%%\n" + keyword + "," + attributes + "\nx\n%%\n" + tail);
        Key_List list;
        ASSERT_EQ(list.read_keys(), 0);
        EXPECT_EQ(list.head->key, keyword);
        EXPECT_EQ(list.head->rest, attributes);
        EXPECT_EQ(list.max_key_len, 100000);
        EXPECT_EQ(rest_of_stdin(), tail);
    });
}

TEST(KeyList, DebuggingDumpShowsTheListAndItsChains)
{
    run_isolated([] {
        testing::internal::CaptureStderr();
        ASSERT_EQ(parse_options({ "-d", "-D", "-k", "1" }), 0);
        feed_stdin("ab\nax\nlonger\n");
        {
            // The dump is written when this scope destroys the list, which is why the log is
            // fetched after it.
            Key_List list;
            ASSERT_EQ(list.read_keys(), 0);
        }
        std::string log = testing::internal::GetCapturedStderr();
        // 256 bytes for 32 slots are 8 bytes a slot, so the figure fits a platform with 8-byte
        // pointers.
        EXPECT_NE(log.find("total available table slots = 32, total bytes = 256, "), std::string::npos) << log;
        // "ax" is the one linked keyword, yet the dump prints 2 duplicates: its figure is one
        // higher than 3 keywords less 2 entries. The hash values and slots are 0 because no search
        // has run.
        const std::string dump = "\nDumping key list information:\ntotal non-static linked keywords = 2\n"
                                 "total keywords = 3\ntotal duplicates = 2\nmaximum key length = 6\n"
                                 "\nList contents are:\n(hash value, key length, slot, keysig, keyword, duplicates):\n"
                                 "          0,          2,     0,      a,      ab ax\n"
                                 "          0,          6,     0,      l,  longer\n"
                                 "End dumping list.\n\n";
        EXPECT_NE(log.find(dump), std::string::npos) << log;
    });
}

TEST(KeyList, DumpAfterAFailedReadingUsesDefinedValues)
{
    run_isolated([] {
        testing::internal::CaptureStderr();
        ASSERT_EQ(parse_options({ "-d" }), 0);
        feed_stdin("");
        {
            Key_List list;
            EXPECT_EQ(list.read_keys(), -1);
        }
        std::string log = testing::internal::GetCapturedStderr();
        // No keyword was read, but the printed total is 1. INT_MIN is the starting value of the
        // maximum length, which the first real length would replace.
        EXPECT_NE(log.find("total non-static linked keywords = 0\ntotal keywords = 1\n"
                           "total duplicates = 0\nmaximum key length = "
                      + std::to_string(INT_MIN) + "\n"),
            std::string::npos)
            << log;
        // With an empty list the closing line follows the heading directly.
        EXPECT_NE(log.find("(hash value, key length, slot, keysig, keyword, duplicates):\n"
                           "End dumping list.\n\n"),
            std::string::npos)
            << log;
    });
}
} // namespace
