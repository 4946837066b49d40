#include "Key_List.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdio.h>

#include "Hash_Table.h"
#include "Options.h"
#include "Source_Text.h"
#include "Vectors.h"

const char* const Key_List::default_array_type = "char *";
const char* const Key_List::default_return_type = "char *";
int Key_List::field_width;
int Key_List::determined_[Vectors::ALPHA_SIZE];

// Table indexes.  The generated code indexes its tables (asso_values,
// charmap) with characters of the string it is given, and char may be
// signed: every such index goes through unsigned char, so that a byte above
// 127 selects one of the 256 entries instead of reading before the table.
// Under option I the keywords were folded to lower case when they were read,
// and their hash values are those of the folded text; so the generated code
// folds each character of the string through charmap before it hashes it,
// and folds the first character before it compares it with a keyword's.

namespace {
// A new[] copy of the `length` bytes at `text` followed by `suffix`; null,
// with the error number set, when the memory is exhausted.
char* new_string(const char* text, size_t length, const char* suffix = "")
{
    const size_t suffix_length = std::strlen(suffix);
    char* copy = new (std::nothrow) char[length + suffix_length + 1];
    if (copy == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    std::memcpy(copy, text, length);
    std::memcpy(copy + length, suffix, suffix_length + 1);
    return copy;
}

// Whether the input ended by a read error rather than at its end; a
// keyword list cut short by one must not pass for the whole list.
bool read_failed()
{
    if (!std::ferror(stdin))
        return false;
    ACE_ERROR((LM_ERROR, "%p\n", "cannot read the keyword input"));
    return true;
}

// READ_FAILED: the input could not be read (reported), or the memory is
// exhausted (the error number says so).
enum Line_Result { LINE_READ, END_OF_INPUT, READ_FAILED };

// Reads the next line of standard input without its newline into a new[]
// buffer, taking nothing from the stream beyond that newline, so that the
// text after the keyword section stays unread.  A line of any length is read
// without a deep recursion that could exhaust the stack.
Line_Result read_line(char*& line, size_t& length)
{
    std::string text;
    int c = std::getchar();
    if (c == EOF)
        return read_failed() ? READ_FAILED : END_OF_INPUT;
    try {
        for (; c != EOF && c != '\n'; c = std::getchar()) {
            if (text.size() >= INT_MAX - 1) {
                errno = ENOMEM;
                return READ_FAILED;
            }
            text.push_back(static_cast<char>(c));
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return READ_FAILED;
    }
    if (c == EOF && read_failed())
        return READ_FAILED;
    line = new_string(text.data(), text.size());
    if (line == nullptr)
        return READ_FAILED;
    length = text.size();
    return LINE_READ;
}

// The record for the line `line_number` of `length` bytes, keyword ended by
// the first delimiter; null when the keyword holds a NUL byte (reported) or
// with the error number set when the memory is exhausted.
List_Node* make_node(char* line, size_t length, const char* delimiters, int line_number)
{
    const size_t key_length = std::strcspn(line, delimiters);
    if (key_length < length && line[key_length] == '\0') {
        ACE_ERROR((LM_ERROR, "Keyword on line %d holds a NUL byte, which a C string cannot hold.\n", line_number));
        delete[] line;
        return nullptr;
    }
    try {
        return new List_Node(line, static_cast<int>(key_length));
    } catch (const std::bad_alloc&) {
        delete[] line;
        errno = ENOMEM;
        return nullptr;
    }
}
} // namespace

Key_List::Key_List()
    : head(nullptr)
    , total_duplicates(0)
    , array_type(default_array_type)
    , return_type(default_return_type)
    , struct_tag("char *")
    , include_src(nullptr)
    , max_key_len(INT_MIN)
    , min_key_len(INT_MAX)
    , min_hash_value(0)
    , max_hash_value(0)
    , occurrence_sort(0)
    , hash_sort(0)
    , alpha_sort(0)
    , has_trailing_code(0)
    , list_length(0)
    , total_keywords(1)
    , lines_read(0)
{
}

Key_List::~Key_List()
{
    if (option[DEBUGGING])
        dump();

    while (head != nullptr) {
        for (List_Node* ptr = head->link; ptr != nullptr;) {
            List_Node* following = ptr->link;
            delete ptr;
            ptr = following;
        }
        List_Node* following = head->next;
        delete head;
        head = following;
    }
}

int Key_List::next_char()
{
    int c = std::getchar();
    if (c == '\n')
        ++lines_read;
    return c;
}

char* Key_List::special_input(char terminator)
{
    std::string text;
    try {
        text.reserve(80);
        for (;;) {
            int c = next_char();
            if (c == '%') {
                c = next_char();
                if (c == terminator)
                    break;
                if (c != EOF)
                    text.push_back('%');
            }
            if (c == EOF) {
                read_failed();
                return nullptr;
            }
            text.push_back(static_cast<char>(c));
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return nullptr;
    }

    // The rest of the terminator's line belongs to no section.
    for (int c = next_char(); c != EOF && c != '\n'; c = next_char())
        ;

    // Drop the newline in front of the terminator; a declaration written as
    // a statement loses its ';' too.
    size_t length = text.size();
    if (terminator == '%' && length >= 2 && text[length - 2] == ';')
        length -= 2;
    else if (length > 0)
        length -= 1;
    return new_string(text.data(), length);
}

char* Key_List::save_include_src()
{
    int c = std::getchar();
    if (c == EOF && read_failed())
        return nullptr;
    if (c != '%') {
        if (c != EOF)
            std::ungetc(c, stdin);
        return new_string("", 0);
    }
    c = std::getchar();
    if (c == '{')
        return special_input('}');
    // A lone "%" at the end is an unfinished block, not a bad character.
    if (c == EOF)
        read_failed();
    else
        ACE_ERROR((LM_ERROR, "internal error, %c != '{' on line %l in file %N", c));
    return nullptr;
}

int Key_List::output_types()
{
    if (!option[TYPE])
        return 0;

    char* declaration = special_input('%');
    if (declaration == nullptr)
        return -1;
    array_type = declaration;

    // The head of the declaration, e.g. "struct resword ".
    size_t head_length = std::strcspn(declaration, "{\n");

    if (option[POINTER]) {
        char* type = new_string(declaration, head_length, "*");
        if (type == nullptr)
            return -1;
        return_type = type;
    }

    bool ends_in_blank = head_length > 0 && declaration[head_length - 1] == ' ';
    char* tag = new_string(declaration, head_length, ends_in_blank ? "" : " ");
    if (tag == nullptr)
        return -1;
    struct_tag = tag;
    return 0;
}

int Key_List::read_keys()
{
    include_src = save_include_src();
    if (include_src == nullptr)
        return -1;
    if (output_types() == -1)
        return -1;

    char* line = nullptr;
    size_t line_length = 0;
    switch (read_line(line, line_length)) {
    case READ_FAILED:
        return -1;
    case END_OF_INPUT:
        ACE_ERROR((LM_ERROR, "No words in input file, did you forget to prepend %%%% or use -t accidentally?\n"));
        return -1;
    case LINE_READ:
        break;
    }

    const char* delimiters = Options::delimiter();
    head = make_node(line, line_length, delimiters, ++lines_read);
    if (head == nullptr)
        return -1;

    for (List_Node* last = head;;) {
        Line_Result result = read_line(line, line_length);
        if (result == READ_FAILED)
            return -1;
        if (result == END_OF_INPUT)
            break;
        ++lines_read;
        if (line_length == 2 && std::strcmp(line, "%%") == 0) {
            delete[] line;
            has_trailing_code = 1;
            break;
        }
        last->next = make_node(line, line_length, delimiters, lines_read);
        if (last->next == nullptr)
            return -1;
        last = last->next;
        ++total_keywords;
    }

    list_length = total_keywords;

    {
        // At least ten slots per record keep every probe sequence short and
        // guarantee a free slot.
        if (total_keywords > INT_MAX / 10) {
            errno = ENOMEM;
            return -1;
        }
        Hash_Table found(10u * static_cast<unsigned>(total_keywords));
        if (!found.is_open())
            return -1;

        List_Node* last_kept = nullptr;
        for (List_Node* temp = head; temp != nullptr;) {
            List_Node* following = temp->next;
            List_Node* earlier = found.find(temp, option[NOLENGTH]);
            if (earlier != nullptr) {
                // The first record is always kept, so last_kept is set here.
                last_kept->next = following;
                temp->next = nullptr;
                temp->link = earlier->link;
                earlier->link = temp;
                ++total_duplicates;
                --list_length;
                if (!option[DUP] || option[DEBUGGING])
                    ACE_ERROR((LM_ERROR, "Static key link: \"%s\" = \"%s\", with key set \"%s\".\n", temp->key,
                        earlier->key, temp->keysig));
            } else
                last_kept = temp;

            if (temp->length > max_key_len)
                max_key_len = temp->length;
            if (temp->length < min_key_len)
                min_key_len = temp->length;
            temp = following;
        }
    }

    if (total_duplicates != 0) {
        if (!option[DUP]) {
            ACE_ERROR((LM_ERROR,
                "%d input keysigs have identical hash values,\ntry different key positions or use option -D.\n",
                total_duplicates));
            return -1;
        }
        if (!option[MUTE])
            ACE_ERROR((LM_ERROR, "%d input keysigs have identical hash values, examine output carefully...\n",
                total_duplicates));
    }

    if (option[ALLCHARS])
        Options::keysig_size(static_cast<unsigned>(max_key_len));
    return 0;
}

void Key_List::dump()
{
    ACE_DEBUG((LM_DEBUG,
        "\nDumping key list information:\ntotal non-static linked keywords = %d\ntotal keywords = %d\ntotal duplicates = %d\nmaximum key length = %d\n",
        list_length, total_keywords, total_duplicates ? total_duplicates + 1 : 0, max_key_len));

    const int keysig_width = Options::max_keysig_size() > 6 ? Options::max_keysig_size() : 6;
    const int keyword_width = max_key_len > 7 ? max_key_len : 7;

    ACE_DEBUG((LM_DEBUG, "\nList contents are:\n(hash value, key length, slot, %*s, %*s, duplicates):\n", keysig_width,
        "keysig", keyword_width, "keyword"));

    for (List_Node* ptr = head; ptr != nullptr; ptr = ptr->next) {
        ACE_DEBUG((LM_DEBUG, "%11d,%11d,%6d, %*s, %*s", ptr->hash_value, ptr->length, ptr->slot, keysig_width,
            ptr->keysig, keyword_width, ptr->key));
        for (List_Node* dup = ptr->link; dup != nullptr; dup = dup->link)
            ACE_DEBUG((LM_DEBUG, " %s", dup->key));
        ACE_DEBUG((LM_DEBUG, "\n"));
    }
    ACE_DEBUG((LM_DEBUG, "End dumping list.\n\n"));
}

int Key_List::keyword_list_length()
{
    return list_length;
}

int Key_List::max_key_length()
{
    return max_key_len;
}

namespace {
bool all_determined(const List_Node* node)
{
    for (const char* p = node->keysig; *p; p++)
        if (!Key_List::determined_[Vectors::code_of(*p)])
            return false;
    return true;
}
} // namespace

// Not stable on purpose: on equal keys the list that supplied the previous
// element wins, and the generated duplicate handling depends on that order.
List_Node* Key_List::merge(List_Node* list_1, List_Node* list_2)
{
    List_Node* result = nullptr;
    List_Node** tail = &result;

    for (;;) {
        if (list_1 == nullptr) {
            *tail = list_2;
            return result;
        }
        if (list_2 == nullptr) {
            *tail = list_1;
            return result;
        }

        if ((occurrence_sort && list_1->occurrence < list_2->occurrence)
            || (hash_sort && list_1->hash_value > list_2->hash_value)
            || (alpha_sort && strcmp(list_1->key, list_2->key) >= 0)) {
            // The second head goes first, and the two lists change places.
            *tail = list_2;
            tail = &list_2->next;
            List_Node* rest = list_2->next;
            list_2 = list_1;
            list_1 = rest;
        } else {
            *tail = list_1;
            tail = &list_1->next;
            list_1 = list_1->next;
        }
    }
}

List_Node* Key_List::merge_sort(List_Node* list)
{
    if (list == nullptr || list->next == nullptr)
        return list;

    List_Node* middle = list;
    for (List_Node* fast = list->next->next; fast != nullptr;) {
        fast = fast->next;
        middle = middle->next;
        if (fast != nullptr)
            fast = fast->next;
    }

    List_Node* second = middle->next;
    middle->next = nullptr;
    List_Node* first = merge_sort(list);
    return merge(first, merge_sort(second));
}

void Key_List::reorder()
{
    for (List_Node* ptr = head; ptr; ptr = ptr->next) {
        // Long keywords under -k '*' can outgrow an int; the weight only
        // orders the list, so it stops at the greatest value.
        int64_t weight = 0;
        for (const char* p = ptr->keysig; *p && weight < INT32_MAX; p++)
            weight += Vectors::occurrences[Vectors::code_of(*p)];
        ptr->occurrence = static_cast<int32_t>(std::min<int64_t>(weight, INT32_MAX));
    }

    occurrence_sort = 1;
    hash_sort = 0;
    head = merge_sort(head);

    // Pull forward the keywords whose key characters are all fixed already,
    // so the search meets their collisions early.
    for (List_Node* curr = head; curr && curr->next;) {
        for (const char* p = curr->keysig; *p; p++)
            determined_[Vectors::code_of(*p)] = 1;

        List_Node* successor = curr->next;
        if (!all_determined(successor)) {
            List_Node* prev = successor;
            for (List_Node* run = successor->next; run; run = prev->next)
                if (all_determined(run)) {
                    prev->next = run->next;
                    run->next = curr->next;
                    curr->next = run;
                    curr = run;
                } else
                    prev = run;
        }
        curr = successor;
    }
}

List_Node* Key_List::sort()
{
    hash_sort = 1;
    occurrence_sort = 0;
    return head = merge_sort(head);
}

List_Node* Key_List::string_sort()
{
    for (List_Node* ptr = head; ptr;) {
        List_Node* following = ptr->next;
        if (ptr->link) {
            List_Node* last = ptr;
            for (List_Node* linked = ptr->link; linked; linked = linked->link) {
                last->next = linked;
                last = linked;
            }
            last->next = following;
        }
        ptr = following;
    }
    for (List_Node* ptr = head; ptr; ptr = ptr->next)
        ptr->link = nullptr;

    alpha_sort = 1;
    hash_sort = 0;
    occurrence_sort = 0;
    head = merge_sort(head);
    alpha_sort = 0;
    return head;
}

namespace {
// The keyword table holds structures and the lookup returns a pointer to one.
bool pointer_mode()
{
    return option[POINTER] && option[TYPE];
}

const char* table_qualifier()
{
    return option[CONSTANT] ? "const " : "";
}

const char* result_qualifier()
{
    return option[CONSTANT] || !pointer_mode() ? "const " : "";
}

const char* table_indent()
{
    return option[GLOBAL] ? "" : "  ";
}

void output_function_header(const char* name)
{
    if (option[ANSI])
        ACE_OS::printf("%s (const char *str, unsigned int len)\n{\n", name);
    else
        ACE_OS::printf("%s (str, len)\n     char *str;\n     unsigned int len;\n{\n", name);
}

// The lookup function's head up to its opening brace, returning
// `qualifier` `type`; the search function of options b and B takes no
// length.
void output_lookup_head(const char* qualifier, const char* type, bool takes_length)
{
    // In C an inline definition of a function with external linkage may not
    // use the static hash function and tables.
    if (option[INLINE] && option[CPLUSPLUS])
        ACE_OS::printf("inline\n");
    ACE_OS::printf("%s%s\n", qualifier, type);
    if (option[CPLUSPLUS])
        ACE_OS::printf("%s::", option.class_name());
    if (takes_length)
        output_function_header(option.function_name());
    else if (option[ANSI])
        ACE_OS::printf("%s (const char *str)\n{\n", option.function_name());
    else
        ACE_OS::printf("%s (str)\n     char *str;\n{\n", option.function_name());
}

// The text that printf would write for `format`.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list counted;
    va_copy(counted, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, counted);
    va_end(counted);
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(&text[0], text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

int decimal_digits(int value)
{
    int digits = 1;
    while (value >= 10 || value <= -10) {
        value /= 10;
        digits++;
    }
    return digits;
}

// The first character of the string, as a comparison site tests it
// against a keyword's (see Table indexes).
const char* first_char_text()
{
    return option[STRCASECMP] ? "charmap[(unsigned char) *str]" : "*str";
}

// The function of a comparison site: folding under option I, bounded to
// len - 1 characters when `bounded`.  Option I writes only the folding
// function that option c chooses (output_strcasecmp), so every site bounded
// by option c calls that one.
const char* comparison_function(bool bounded)
{
    if (option[STRCASECMP])
        return bounded ? "strncasecmp" : "strcasecmp";
    return bounded ? "strncmp" : "strcmp";
}

// A bounded comparison also accepts a proper prefix of the candidate; this
// test, appended where no length is compared already, rejects it.
bool needs_length_guard(bool bounded)
{
    return bounded && !(option[LENTABLE] && !option[DUP]);
}

// The associated value of the string's character at `index`, a C
// expression (see Table indexes).
std::string asso_value_term(const std::string& index)
{
    const std::string character = "(unsigned char) str[" + index + "]";
    return option[STRCASECMP] ? "asso_values[(unsigned char) charmap[" + character + "]]"
                              : "asso_values[" + character + "]";
}

// Table of the EBCDIC code of every 7-bit character code.
// clang-format off: sixteen codes a row
const int ascii_to_ebcdic[128] = { 0, 1, 2, 3, 55, 45, 46, 47, 22, 5, 21, 11, 12, 13, 14, 15, 16, 17, 18, 19, 60, 61,
    50, 38, 24, 25, 63, 39, 34, 29, 30, 31, 64, 90, 127, 123, 91, 108, 80, 125, 77, 93, 92, 78, 107, 96, 75, 97, 240,
    241, 242, 243, 244, 245, 246, 247, 248, 249, 122, 94, 76, 126, 110, 111, 124, 193, 194, 195, 196, 197, 198, 199,
    200, 201, 209, 210, 211, 212, 213, 214, 215, 216, 217, 226, 227, 228, 229, 230, 231, 232, 233, 173, 224, 189, 95,
    109, 121, 129, 130, 131, 132, 133, 134, 135, 136, 137, 145, 146, 147, 148, 149, 150, 151, 152, 153, 162, 163, 164,
    165, 166, 167, 168, 169, 192, 106, 208, 161, 7 };
// clang-format on
} // namespace

bool Key_List::structure_mode() const
{
    return array_type != default_array_type;
}

int Key_List::output()
{
    if (option[BINARYSEARCH]) {
        output_binary_search_function();
        return 0;
    }
    if (option[LINEARSEARCH]) {
        output_linear_search_function();
        return 0;
    }

    output_prologue();
    if (option[CPLUSPLUS] && !option[SKIPCLASS])
        ACE_OS::printf("class %s\n{\nprivate:\n"
                       "  static unsigned int %s (const char *str, unsigned int len);\n"
                       "public:\n"
                       "  static %s%s%s (const char *str, unsigned int len);\n"
                       "};\n\n",
            option.class_name(), option.hash_name(), result_qualifier(), return_type, option.function_name());
    output_hash_function();

    // With option G a fallback to the switch form finds the keyword table
    // already written at file scope; its body takes the keywords from there,
    // so that the table is not left unused.
    int switch_uses_keyword_table = 0;
    if (option[GLOBAL]) {
        if (!option[SWITCH]) {
            switch_uses_keyword_table = output_array_tables();
            if (switch_uses_keyword_table == -1)
                return -1;
        } else if (pointer_mode())
            output_keyword_table();
    }

    output_lookup_head(result_qualifier(), return_type, true);
    if (option[ENUM] && !option[GLOBAL])
        output_constants("  enum\n    {\n"
                         "      TOTAL_KEYWORDS = %d,\n"
                         "      MIN_WORD_LENGTH = %d,\n"
                         "      MAX_WORD_LENGTH = %d,\n"
                         "      MIN_HASH_VALUE = %d,\n"
                         "      MAX_HASH_VALUE = %d,\n"
                         "      HASH_VALUE_RANGE = %d,\n"
                         "      DUPLICATES = %d,\n"
                         "      WORDLIST_SIZE = %d\n"
                         "    };\n\n");

    if (option[SWITCH])
        output_switch(switch_uses_keyword_table);
    else if (option[GLOBAL])
        output_lookup_function();
    else
        switch (output_array_tables()) {
        case -1:
            return -1;
        case 0:
            output_lookup_function();
            break;
        default:
            // The switch form has been written in its place.
            break;
        }

    output_end();
    return 0;
}

// The pieces that every output begins with, up to the case-folding
// functions.
void Key_List::output_prologue()
{
    ACE_OS::printf("%s\n", include_src);
    if (!option[SKIPSTRINGH])
        ACE_OS::printf("#include <string.h>\n");
    if (option[TYPE] && !option[NOTYPE])
        ACE_OS::printf("%s;\n", array_type);
    output_min_max();
    if (option[STRCASECMP])
        output_strcasecmp();
}

// The length table (option l), then the keyword table.  The search outputs
// write the length table too, although their search never reads it.
void Key_List::output_length_and_keyword_tables()
{
    if (option[LENTABLE])
        output_keylength_table();
    output_keyword_table();
}

// The tables of the array forms, the lookup array last; the lookup array's
// result, its failure logged.
int Key_List::output_array_tables()
{
    output_length_and_keyword_tables();
    const int result = output_lookup_array();
    if (result == -1)
        ACE_DEBUG((LM_DEBUG, "%p\n", "output_lookup_array"));
    return result;
}

// The end of every output: the text after the closing %% line, copied as
// it stands, then the flush.  Write errors are checked by the run once the
// output is complete.
void Key_List::output_end()
{
    if (has_trailing_code) {
        char buffer[BUFSIZ];
        size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, stdin)) > 0)
            fwrite(buffer, 1, count, stdout);
    }
    ACE_OS::fflush(stdout);
}

void Key_List::output_constants(const char* format)
{
    ACE_OS::printf(format, total_keywords, min_key_len, max_key_len, min_hash_value, max_hash_value,
        max_hash_value - min_hash_value + 1, total_duplicates ? total_duplicates + 1 : 0,
        total_keywords + min_hash_value);
}

void Key_List::output_min_max()
{
    List_Node* last = head;
    while (last->next)
        last = last->next;
    min_hash_value = head->hash_value;
    max_hash_value = last->hash_value;

    if (!option[ENUM])
        output_constants("\n#define TOTAL_KEYWORDS %d\n"
                         "#define MIN_WORD_LENGTH %d\n"
                         "#define MAX_WORD_LENGTH %d\n"
                         "#define MIN_HASH_VALUE %d\n"
                         "#define MAX_HASH_VALUE %d\n"
                         "#define HASH_VALUE_RANGE %d\n"
                         "#define DUPLICATES %d\n"
                         "#define WORDLIST_SIZE %d\n\n");
    else if (option[GLOBAL])
        output_constants("enum\n{\n"
                         "  TOTAL_KEYWORDS = %d,\n"
                         "  MIN_WORD_LENGTH = %d,\n"
                         "  MAX_WORD_LENGTH = %d,\n"
                         "  MIN_HASH_VALUE = %d,\n"
                         "  MAX_HASH_VALUE = %d,\n"
                         "  HASH_VALUE_RANGE = %d,\n"
                         "  DUPLICATES = %d,\n"
                         "  WORDLIST_SIZE = %d};\n\n");
}

namespace {
// One case-folding comparison: its name, its head in the ANSI and in the K&R
// form, and its body after the charmap pointer.
void output_folding_comparison(const char* name, const char* ansi_head, const char* knr_head, const char* body)
{
    ACE_OS::printf("#define %s kwhash_%s\nstatic int\n%s", name, name, option[ANSI] ? ansi_head : knr_head);
    ACE_OS::printf("\n{\n  char *cm = charmap;\n\n%s}\n\n", body);
}
} // namespace

// The C library's <string.h> may declare strcasecmp and strncasecmp itself
// (always so in C++), so the generated helpers are renamed by a macro that
// leaves their call sites as they are.  They index charmap as the note
// Table indexes says.
void Key_List::output_strcasecmp()
{
    ACE_OS::printf("/* This array is designed for mapping upper and lower case letter\n"
                   " * together for a case independent comparison.  The mappings are\n"
                   " * based upon ascii character sequences.\n */"
                   "static char charmap[] = {\n");
    for (int row = 0; row < 32; row++) {
        ACE_OS::printf("   ");
        for (int column = 0; column < 8; column++)
            ACE_OS::printf("%s'\\%03o'", column ? ", " : "",
                static_cast<unsigned char>(List_Node::fold_case(static_cast<char>(row * 8 + column))));
        ACE_OS::printf(",\n");
    }
    ACE_OS::printf("};\n\n");

    if (option[COMP])
        output_folding_comparison("strncasecmp", "strncasecmp (const char *s1, const char *s2, int n)",
            "strncasecmp (s1, s2, n)\n     char *s1, *s2;\n     int n;",
            "  while (--n >= 0 && cm[(unsigned char) *s1] == cm[(unsigned char) *s2++])\n"
            "    if (*s1++ == '\\0')\n      return 0;\n\n"
            "  return n < 0 ? 0 : cm[(unsigned char) *s1] - cm[(unsigned char) *--s2];\n");
    else
        output_folding_comparison("strcasecmp", "strcasecmp (const char *s1, const char *s2)",
            "strcasecmp (s1, s2)\n     char *s1, *s2;",
            "  while (cm[(unsigned char) *s1] == cm[(unsigned char) *s2++])\n"
            "    if (*s1++ == '\\0')\n      return 0;\n\n"
            "  return cm[(unsigned char) *s1] - cm[(unsigned char) *--s2];\n");
}

namespace {
// The table asso_values, in its EBCDIC and its ASCII order, with `filler`
// for every character that occurs at no key position.
void output_asso_values(int filler)
{
    int count = 0;
    auto output_entry = [&](int c) {
        ACE_OS::printf("%s%*d,", count++ % 10 == 0 ? "\n    " : "", Key_List::field_width,
            Vectors::occurrences[c] ? Vectors::asso_values[c] : filler);
    };

    ACE_OS::printf("\n#if defined (ACE_MVS)");
    int ebcdic_to_char[256] = { 0 };
    for (int c = 0; c < 128; c++)
        ebcdic_to_char[ascii_to_ebcdic[c]] = c;
    for (int e = 0; e < 256; e++)
        output_entry(ebcdic_to_char[e]);

    ACE_OS::printf("\n#else");
    count = 0;
    for (int c = 0; c < Vectors::ALPHA_SIZE; c++)
        output_entry(c);
    ACE_OS::printf("\n#endif /* ACE_MVS */");
}

// The body that adds the positions of a string's length and all smaller
// ones, falling through from the case of the length; `key_pos` is the
// first stored key position.
void output_hash_switch(int key_pos, int min_key_len, int max_key_len, const char* empty_string_guard)
{
    ACE_OS::printf("  unsigned int hval = %s;\n\n%s  switch (%s)\n    {\n      default:\n",
        option[NOLENGTH] ? "0" : "len", empty_string_guard, option[NOLENGTH] ? "len" : "hval");

    auto output_case_line = [](int length) {
        ACE_OS::printf(
            "      case %d:\n        hval += %s;\n", length, asso_value_term(std::to_string(length - 1)).c_str());
    };

    int smallest_pos;
    if (option[ALLCHARS]) {
        for (int k = max_key_len; k >= 1; k--)
            output_case_line(k);
        // With the empty keyword alone no case follows, and a label must
        // label a statement; this one also keeps the table from standing
        // unused.
        if (max_key_len < 1)
            ACE_OS::printf("        (void) asso_values;\n");
        smallest_pos = 1;
    } else {
        int previous = 0;
        smallest_pos = key_pos;
        for (; key_pos != Options::EOS && key_pos != Options::WORD_END; key_pos = Options::get()) {
            for (int k = previous - 1; previous && k > key_pos; k--)
                ACE_OS::printf("      case %d:\n", k);
            output_case_line(key_pos);
            previous = smallest_pos = key_pos;
        }
    }

    // Lengths below the smallest position must add none of the positions:
    // the default label would index beyond the string.
    const int shortest = std::max(min_key_len, 1);
    if (smallest_pos - 1 >= shortest) {
        for (int k = smallest_pos - 1; k >= shortest; k--)
            ACE_OS::printf("      case %d:\n", k);
        ACE_OS::printf("        break;\n");
    }

    const bool last_char = !option[ALLCHARS] && key_pos == Options::WORD_END;
    ACE_OS::printf("    }\n  return hval%s;\n}\n\n", last_char ? (" + " + asso_value_term("len - 1")).c_str() : "");
}

// The body that adds a term for every key position.
void output_hash_sum(int key_pos, const char* empty_string_guard, const char* length_term)
{
    ACE_OS::printf("%s  return %s", empty_string_guard, length_term);
    while (key_pos != Options::EOS && key_pos != Options::WORD_END) {
        ACE_OS::printf("%s", asso_value_term(std::to_string(key_pos - 1)).c_str());
        key_pos = Options::get();
        if (key_pos != Options::EOS)
            ACE_OS::printf(" + ");
    }
    ACE_OS::printf("%s;\n}\n\n", key_pos == Options::WORD_END ? asso_value_term("len - 1").c_str() : "");
}
} // namespace

void Key_List::output_hash_function()
{
    field_width = decimal_digits(max_hash_value) + 1;

    // C89 has no inline keyword; GCC's own spelling serves every C dialect.
    if (option[INLINE])
        ACE_OS::printf(option[CPLUSPLUS] ? "inline\n" : "__inline\n");
    if (option[C])
        ACE_OS::printf("static ");
    ACE_OS::printf("unsigned int\n");
    if (option[CPLUSPLUS])
        ACE_OS::printf("%s::", option.class_name());
    output_function_header(option.hash_name());

    // The filler max_hash_value + 1 must fit the element type too.
    const int filler = max_hash_value + 1;
    ACE_OS::printf("  static %sunsigned %s asso_values[] =\n    {", table_qualifier(),
        filler <= 255         ? "char"
            : filler <= 65535 ? "short"
                              : "int");
    output_asso_values(filler);
    ACE_OS::printf("\n    };\n");

    // A string of length 0 reaches the hash only with an empty keyword or
    // under option O; it must not be read at its last character.
    const char* empty_string_guard = min_key_len == 0 || option[OPTIMIZE] ? "  if (len == 0)\n    return 0;\n" : "";
    const char* length_term = option[NOLENGTH] ? "" : "len + ";

    Options::reset();
    const int key_pos = Options::get();
    if (option[DEFAULTCHARS])
        ACE_OS::printf("%s  return %s%s + %s;\n}\n\n", empty_string_guard, length_term,
            asso_value_term("len - 1").c_str(), asso_value_term("0").c_str());
    else if (option[ALLCHARS] || key_pos > min_key_len)
        output_hash_switch(key_pos, min_key_len, max_key_len, empty_string_guard);
    else
        output_hash_sum(key_pos, empty_string_guard, length_term);
}

void Key_List::output_keylength_table()
{
    if (option[DUP] || option[SWITCH])
        return;

    const char* indent = table_indent();
    ACE_OS::printf("\n%sstatic %sunsigned %s lengthtable[] =\n%s%s{\n    ", indent, table_qualifier(),
        max_key_len <= 255         ? "char"
            : max_key_len <= 65535 ? "short"
                                   : "long",
        indent, indent);

    int index = 0;
    auto output_entry = [&](int value) {
        index++;
        ACE_OS::printf("%3d,%s", value, index % 14 == 0 ? "\n    " : "");
    };
    for (List_Node* temp = head; temp; temp = temp->next) {
        while (index < temp->hash_value)
            output_entry(0);
        output_entry(temp->length);
    }

    ACE_OS::printf("\n%s%s};\n", indent, indent);
}

void Key_List::output_keyword_table()
{
    const char* indent = table_indent();
    const bool braced = *head->rest != '\0';
    const char* l_brace = braced ? "{" : "";
    const char* r_brace = braced ? "}," : "";

    ACE_OS::printf("%sstatic %s%swordlist[] =\n%s%s{\n", indent, result_qualifier(), struct_tag, indent, indent);

    int index = 0;
    // Writes the gap entries up to `end`; true when the run's last
    // separator has ended its line.
    auto output_gap_run = [&](int end) {
        const int length = end - index;
        ACE_OS::printf("      ");
        for (int k = 1; k <= length; k++)
            ACE_OS::printf("%s\"\",%s%s%s", l_brace, option.fill_default(), r_brace, k % 9 == 0 ? "\n      " : "");
        index = end;
        return length % 9 == 0;
    };
    auto output_entry = [&](List_Node* node, bool indented) {
        ACE_OS::printf(indented ? "      %s\"%s\", %s%s" : "%s\"%s\", %s%s", l_brace,
            string_literal_body(node->key).c_str(), node->rest, r_brace);
        if (option[DEBUGGING])
            ACE_OS::printf(" /* hash value = %d, slot = %d */", node->hash_value, node->slot);
        ACE_OS::printf("\n");
    };

    if (head->hash_value > 0 && !output_gap_run(head->hash_value))
        ACE_OS::printf("\n");

    const bool consecutive_slots = option[SWITCH] || (option[DUP] && total_duplicates > 0);
    for (List_Node* temp = head; temp; temp = temp->next) {
        bool indented = true;
        if (!consecutive_slots && index < temp->hash_value) {
            if (output_gap_run(temp->hash_value))
                indented = false;
            else
                ACE_OS::printf("\n");
        }

        temp->slot = index;
        output_entry(temp, indented);
        for (List_Node* links = temp->link; links; links = links->link) {
            links->slot = ++index;
            output_entry(links, true);
        }
        index++;
    }

    ACE_OS::printf("%s%s};\n\n", indent, indent);
}

int Key_List::count_duplicates(List_Node* link, const char* type)
{
    int count = 0;
    for (; link; link = link->link) {
        count++;
        if (option[DEBUGGING])
            ACE_DEBUG((LM_DEBUG, "%s linked keyword = %s, slot = %d, hash_value = %d\n", type, link->key, link->slot,
                link->hash_value));
    }
    return count;
}

void Key_List::update_lookup_array(int lookup_array[], int i1, int i2, Duplicate_Entry* dup_ptr, int value)
{
    lookup_array[i1] = -dup_ptr->slot;
    lookup_array[i2] = -dup_ptr->count;
    lookup_array[dup_ptr->hash_value] = value;
}

int Key_List::output_lookup_array()
{
    if (total_duplicates <= 0)
        return 0;

    const int max = max_hash_value;
    Duplicate_Entry* duplicates = new (std::nothrow) Duplicate_Entry[total_duplicates];
    int* lookup_array = new (std::nothrow) int[max + 1];
    if (!duplicates || !lookup_array) {
        delete[] duplicates;
        delete[] lookup_array;
        errno = ENOMEM;
        return -1;
    }
    std::fill(lookup_array, lookup_array + max + 1, -1);

    Duplicate_Entry* dup_ptr = duplicates;
    for (List_Node* temp = head; temp; temp = temp->next) {
        const int hash_value = temp->hash_value;
        lookup_array[hash_value] = temp->slot;
        if (option[DEBUGGING])
            ACE_DEBUG((LM_DEBUG, "keyword = %s, slot = %d, hash_value = %d, lookup_array[hash_value] = %d\n", temp->key,
                temp->slot, hash_value, lookup_array[hash_value]));

        if (!temp->link && (!temp->next || temp->next->hash_value != hash_value))
            continue;

        dup_ptr->hash_value = hash_value;
        dup_ptr->slot = temp->slot;
        dup_ptr->count = 1 + count_duplicates(temp->link, "static");
        while (temp->next && temp->next->hash_value == hash_value) {
            temp = temp->next;
            dup_ptr->count += count_duplicates(temp, "dynamic");
        }
        dup_ptr++;
    }

    // The generated body tells a cell's kind by its value alone: a slot lies
    // in 0 .. WORDLIST_SIZE - 1, a free cell in -MAX .. -1, anything else is a
    // group reference.  A group that cannot be encoded within those ranges
    // takes the switch form instead, or its keywords would be lost.
    const int wordlist_size = total_keywords + min_hash_value;
    bool placed = true;
    while (placed && --dup_ptr >= duplicates) {
        const int hash_value = dup_ptr->hash_value;
        if (option[DEBUGGING])
            ACE_DEBUG((LM_DEBUG, "dup_ptr[%d]: hash_value = %d, slot = %d, count = %d\n",
                static_cast<int>(dup_ptr - duplicates), hash_value, dup_ptr->slot, dup_ptr->count));

        placed = dup_ptr->slot <= max && dup_ptr->count <= max;
        if (!placed)
            break;

        int i;
        for (i = hash_value; i > 0; i--)
            if (lookup_array[i] == -1 && lookup_array[i - 1] == -1) {
                update_lookup_array(lookup_array, i - 1, i, dup_ptr, i - hash_value - max - 1);
                break;
            }
        if (i > 0)
            continue;

        for (i = hash_value; i < max; i++)
            if (lookup_array[i] == -1 && lookup_array[i + 1] == -1)
                break;
        placed = i < max && i - hash_value + max >= wordlist_size;
        if (placed)
            update_lookup_array(lookup_array, i, i + 1, dup_ptr, i - hash_value + max);
    }
    delete[] duplicates;

    if (!placed) {
        delete[] lookup_array;
        option = SWITCH;
        ACE_DEBUG((LM_DEBUG, "KWHASH: Automatically changing to -S1 switch option\n"));
        if (!option[GLOBAL])
            output_switch(1);
        return 1;
    }

    int greatest = 0;
    for (int i = 0; i <= max; i++)
        greatest = std::max(greatest, std::abs(lookup_array[i]));
    field_width = decimal_digits(greatest) + 1;

    const char* indent = table_indent();
    const bool debugging = option[DEBUGGING];
    ACE_OS::printf("%sstatic %ssigned %s lookup[] =\n%s%s{\n%s", indent, table_qualifier(),
        greatest <= 127         ? "char"
            : greatest <= 32767 ? "short"
                                : "int",
        indent, indent, debugging ? "" : "      ");
    for (int i = 0; i <= max; i++) {
        if (debugging)
            ACE_OS::printf("      %*d, /* slot = %d */\n", field_width, lookup_array[i], i);
        else
            ACE_OS::printf("%*d, %s", field_width, lookup_array[i], (i + 1) % 14 == 0 ? "\n      " : "");
    }
    ACE_OS::printf("%s%s%s};\n\n", debugging ? "" : "\n", indent, indent);

    delete[] lookup_array;
    return 0;
}

void Key_List::output_lookup_prologue()
{
    // The comparisons read a candidate from its second character on, past
    // the end of an empty keyword; the empty string is answered first.
    if (min_key_len == 0) {
        List_Node* empty = nullptr;
        for (List_Node* temp = head; temp && !empty; temp = temp->next)
            for (List_Node* links = temp; links && !empty; links = links->link)
                if (links->length == 0)
                    empty = links;
        if (pointer_mode())
            ACE_OS::printf("  if (len == 0)\n    return &wordlist[%d];\n", empty->slot);
        else
            ACE_OS::printf("  if (len == 0)\n    return \"\";\n");
    }
    if (!option[OPTIMIZE])
        ACE_OS::printf("  if (len <= MAX_WORD_LENGTH && len >= MIN_WORD_LENGTH)\n    {\n");
    ACE_OS::printf("      unsigned int key = %s (str, len);\n\n", option.hash_name());
    if (!option[OPTIMIZE])
        ACE_OS::printf("      if (key <= MAX_HASH_VALUE && key >= MIN_HASH_VALUE)\n");
    ACE_OS::printf("        {\n");
}

void Key_List::output_lookup_function()
{
    const bool bounded = option[COMP];
    const char* function = comparison_function(bounded);
    const std::string comparison
        = bounded ? formatted("%s (str + 1, s + 1, len - 1)", function) : formatted("%s (str + 1, s + 1)", function);
    const char* length_guard = needs_length_guard(bounded) ? " && len == strlen (s)" : "";
    const char* length_test = option[LENTABLE] && !option[DUP] ? "len == lengthtable[key]\n              && " : "";
    // With a structure declaration but without option p the function still
    // returns the keyword text, so it takes the key field of the entry.
    const bool keyword_of_entry = structure_mode() && !pointer_mode();
    const char* entry_key_suffix = keyword_of_entry ? "." : "";
    const char* entry_key_name = keyword_of_entry ? option.key_name() : "";

    // The entry at `index` as the result (under -O), or as the candidate
    // that is compared: only read, so const whatever the key field's type.
    const auto output_entry_result = [&](const char* indent, const char* index) {
        ACE_OS::printf(
            "%sreturn %swordlist[%s]%s%s", indent, pointer_mode() ? "&" : "", index, entry_key_suffix, entry_key_name);
    };
    const auto output_candidate = [&](const char* indent, const char* index) {
        ACE_OS::printf("%sconst char *s = wordlist[%s]", indent, index);
        if (structure_mode())
            ACE_OS::printf(".%s", option.key_name());
    };

    output_lookup_prologue();

    if (!(option[DUP] && total_duplicates > 0)) {
        if (option[OPTIMIZE])
            output_entry_result("          ", "key");
        else {
            output_candidate("          ", "key");
            // An empty slot holds "": a string that begins with a NUL byte
            // must not be compared with what lies past its end.
            ACE_OS::printf(";\n\n          if (%s%s == *s && *s && !%s%s)\n            return %s", length_test,
                first_char_text(), comparison.c_str(), length_guard, pointer_mode() ? "&wordlist[key]" : "s");
        }
        ACE_OS::printf(";\n        }\n    %s\n}\n", option[OPTIMIZE] ? "" : "}\n  return 0;");
        return;
    }

    ACE_OS::printf("          int slot = lookup[key];\n\n"
                   "          if (slot >= 0 && slot < WORDLIST_SIZE)\n");
    if (option[OPTIMIZE]) {
        output_entry_result("            ", "slot");
        ACE_OS::printf(";\n");
    } else {
        ACE_OS::printf("            {\n");
        output_candidate("              ", "slot");
        ACE_OS::printf(";\n\n              if (%s%s == *s && !%s%s)\n"
                       "                return %s;\n            }\n",
            "", first_char_text(), comparison.c_str(), length_guard, pointer_mode() ? "&wordlist[slot]" : "s");
        ACE_OS::printf("          else if (slot < 0 && slot >= -MAX_HASH_VALUE)\n"
                       "            return 0;\n");
    }

    ACE_OS::printf("          else\n            {\n"
                   "              unsigned int offset = key + slot + (slot > 0 ? -MAX_HASH_VALUE : MAX_HASH_VALUE);\n"
                   "              %s%s*base = &wordlist[-lookup[offset]];\n"
                   "              %s%s*ptr = base + -lookup[offset + 1];\n\n"
                   "              while (--ptr >= base)\n                ",
        result_qualifier(), struct_tag, result_qualifier(), struct_tag);

    if (structure_mode()) {
        ACE_OS::printf(bounded ? "if (%s == *ptr->%s && !%s (str + 1, ptr->%s + 1, len - 1"
                               : "if (%s == *ptr->%s && !%s (str + 1, ptr->%s + 1",
            first_char_text(), option.key_name(), function, option.key_name());
        if (needs_length_guard(bounded))
            ACE_OS::printf(") && len == strlen (ptr->%s", option.key_name());
    } else {
        ACE_OS::printf(bounded ? "if (%s == **ptr && !%s (str + 1, *ptr + 1, len - 1"
                               : "if (%s == **ptr && !%s (str + 1, *ptr + 1",
            first_char_text(), function);
        if (needs_length_guard(bounded))
            ACE_OS::printf(") && len == strlen (*ptr");
    }

    // Under option O the group loop can still end without a match, and a
    // function must not flow off its end.
    ACE_OS::printf("))\n                  return %sptr%s%s;\n            }\n        }\n    %s\n}\n",
        structure_mode() ? "" : "*", keyword_of_entry ? "->" : "", entry_key_name,
        option[OPTIMIZE] ? "return 0;" : "}\n  return 0;");
}

namespace {
// The next group: the keyword after the run of list members that share
// `group`'s hash value.
List_Node* next_group(List_Node* group)
{
    List_Node* temp = group;
    while (temp->next && temp->next->hash_value == group->hash_value)
        temp = temp->next;
    return temp->next;
}
} // namespace

void Key_List::output_switch(int use_keyword_table)
{
    if (!option[GLOBAL] && !use_keyword_table && pointer_mode())
        output_keyword_table();

    const bool bounded = option[COMP];
    const char* function = comparison_function(bounded);
    const char* key_name = option.key_name();
    std::string comparison;
    if (pointer_mode())
        comparison = bounded ? formatted("%s == *resword->%s && !%s (str + 1, resword->%s + 1, len - 1)",
                         first_char_text(), key_name, function, key_name)
                             : formatted("%s == *resword->%s && !%s (str + 1, resword->%s + 1)", first_char_text(),
                                 key_name, function, key_name);
    else
        comparison = bounded
            ? formatted("%s == *resword && !%s (str + 1, resword + 1, len - 1)", first_char_text(), function)
            : formatted("%s == *resword && !%s (str + 1, resword + 1)", first_char_text(), function);
    if (needs_length_guard(bounded))
        comparison
            += pointer_mode() ? formatted(" && len == strlen (resword->%s)", key_name) : " && len == strlen (resword)";

    output_lookup_prologue();

    const int total_switches = option.total_switches();
    const int quota = keyword_list_length() / total_switches;
    const int block_size = quota ? quota : 1;
    const bool resword_form = option[POINTER] || option[DUP] || use_keyword_table;
    const bool length_variable = option[LENTABLE] && !option[DUP];

    bool range_tested = false;
    for (List_Node* block = head; block;) {
        int groups = 0;
        List_Node* last_group = block;
        List_Node* end = block;
        while (end && groups < block_size) {
            last_group = end;
            end = next_group(end);
            groups++;
        }

        range_tested = !(total_switches == 1 || groups < block_size);
        if (range_tested)
            ACE_OS::printf("          if (key <= %d)\n            {\n", last_group->hash_value);
        else
            ACE_OS::printf("            {\n");

        if (resword_form) {
            const int base = total_switches == 1 ? 0 : block->hash_value;
            ACE_OS::printf("              %s%s *resword; %s\n\n", result_qualifier(),
                pointer_mode() ? struct_tag : "char", length_variable ? "unsigned int key_len;" : "");
            if (total_switches == 1)
                ACE_OS::printf("              switch (key)\n                {\n");
            else
                ACE_OS::printf("              switch (key - %d)\n                {\n", base);
            for (List_Node* group = block; group != end; group = next_group(group)) {
                ACE_OS::printf("                case %*d:\n", field_width, group->hash_value - base);
                output_switch_case(group, comparison.c_str(), use_keyword_table);
            }
            ACE_OS::printf("                default: return 0;\n                }\n");
            if (option[OPTIMIZE])
                ACE_OS::printf("                return resword;\n");
            else {
                if (length_variable)
                    ACE_OS::printf("              if (len == key_len && %s)\n"
                                   "                return resword;\n",
                        comparison.c_str());
                else
                    ACE_OS::printf("              if (%s)\n                return resword;\n", comparison.c_str());
                ACE_OS::printf("              return 0;\n");
            }
            ACE_OS::printf("            }\n");
        } else {
            const int base = block->hash_value;
            // const, so that the literals assigned to it also compile as C++.
            ACE_OS::printf(
                "              const char *s;\n\n              switch (key - %d)\n                {\n", base);
            for (List_Node* temp = block; temp != end; temp = temp->next) {
                if (option[LENTABLE])
                    ACE_OS::printf("                case %*d: if (len == %d) s = \"%s\"; else return 0; break;\n",
                        field_width, temp->hash_value - base, temp->length, string_literal_body(temp->key).c_str());
                else
                    ACE_OS::printf("                case %*d: s = \"%s\"; break;\n", field_width,
                        temp->hash_value - base, string_literal_body(temp->key).c_str());
            }
            // The function returns a pointer: the keyword found, not a truth
            // value.  This form bounds its comparison only under option I too.
            const bool plain_bounded = option[COMP] && option[STRCASECMP];
            ACE_OS::printf("                default: return 0;\n                }\n              ");
            ACE_OS::printf(plain_bounded
                    ? "return %s == *s && !%s (s + 1, str + 1, len - 1)%s ? s : 0;\n            }\n"
                    : "return %s == *s && !%s (s + 1, str + 1)%s ? s : 0;\n            }\n",
                first_char_text(), comparison_function(plain_bounded),
                needs_length_guard(plain_bounded) ? " && len == strlen (s)" : "");
        }
        block = end;
    }

    // Under option O a key above the last block's range would flow off the
    // end of the function.
    ACE_OS::printf("        }\n    %s\n}\n", !option[OPTIMIZE] ? "}\n  return 0;" : range_tested ? "return 0;" : "");
}

// One case of the resword form: every keyword of the group's hash value,
// list members and the keywords linked to them, is tried in turn.
void Key_List::output_switch_case(List_Node* group, const char* comparison, int use_keyword_table)
{
    const int hash_value = group->hash_value;
    auto output_trace = [&](List_Node* node) {
        if (option[DEBUGGING])
            ACE_OS::printf("                  /* hash value = %4d, keyword = \"%s\" */\n", hash_value,
                comment_body(node->key).c_str());
    };
    auto output_assignment = [&](List_Node* node) {
        if (pointer_mode())
            ACE_OS::printf("                  resword = &wordlist[%d];", node->slot);
        else if (use_keyword_table && structure_mode())
            ACE_OS::printf("                  resword = wordlist[%d].%s;", node->slot, option.key_name());
        else if (use_keyword_table)
            ACE_OS::printf("                  resword = wordlist[%d];", node->slot);
        else
            ACE_OS::printf("                  resword = \"%s\";", string_literal_body(node->key).c_str());
    };

    List_Node* end = next_group(group);
    bool any_links = false;
    for (List_Node* temp = group; temp != end; temp = temp->next)
        any_links = any_links || temp->link;

    if (group->next == end && !group->link) {
        output_trace(group);
        output_assignment(group);
        if (option[LENTABLE] && !option[DUP])
            ACE_OS::printf(" key_len = %d;", group->length);
        ACE_OS::printf(" break;\n");
    } else if (!any_links) {
        output_trace(group);
        for (List_Node* temp = group; temp != end; temp = temp->next) {
            output_assignment(temp);
            ACE_OS::printf("\n");
            if (temp->next != end)
                ACE_OS::printf("                  if (%s) return resword;\n", comparison);
            else
                ACE_OS::printf("                  return %s ? resword : 0;\n", comparison);
        }
    } else {
        for (List_Node* temp = group; temp != end; temp = temp->next)
            for (List_Node* links = temp; links; links = links->link) {
                output_trace(links);
                output_assignment(links);
                ACE_OS::printf("\n                  if (%s) return resword;\n", comparison);
            }
        ACE_OS::printf("                  return 0;\n");
    }
}

// Pieces shared by both search outputs, up to the search code itself.
void Key_List::search_output_head()
{
    if (option[SWITCH])
        ACE_ERROR((LM_ERROR, "option -S has no effect with -%c, the search reads the keyword table\n",
            option[BINARYSEARCH] ? 'B' : 'b'));

    output_prologue();

    // The search returns the address of an entry; outside pointer mode
    // return_type names a string, so the entry type is spelled out.
    std::string result_type = return_type;
    const char* qualifier = table_qualifier();
    if (!pointer_mode()) {
        result_type = std::string(struct_tag) + "*";
        qualifier = result_qualifier();
    }

    if (option[CPLUSPLUS] && !option[SKIPCLASS])
        ACE_OS::printf("class %s {\npublic:\n  static %s%s%s (const char *str);\n};\n\n", Options::class_name(),
            qualifier, result_type.c_str(), Options::function_name());
    if (option[GLOBAL])
        output_length_and_keyword_tables();
    output_lookup_head(qualifier, result_type.c_str(), false);
    if (!option[GLOBAL])
        output_length_and_keyword_tables();
}

int Key_List::output_binary_search_function()
{
    search_output_head();
    ACE_OS::printf("int first = 0, last = 0, middle;\n"
                   "%s*base;\n"
                   "\nlast = %d;\n"
                   "while (last >= first)\n"
                   "\t{\n"
                   "\t   middle = (last + first) / 2;\n"
                   "\t   if (strcmp (wordlist[middle].opname_, str) == 0)\n      break;\n"
                   "\t   if (strcmp (wordlist[middle].opname_, str) < 0)\n      first = middle + 1;\n"
                   "\t   else last = middle - 1;\n"
                   "\t}\n"
                   "if (last < first)\n  return 0;\n"
                   "else\n  return (&wordlist[middle]);\n}\n",
        struct_tag, total_keywords - 1);
    output_end();
    return 0;
}

int Key_List::output_linear_search_function()
{
    search_output_head();
    // C89 has no declaration in a for statement.
    if (option[CPLUSPLUS])
        ACE_OS::printf("for (int i=0; i<=%d; i++)", total_keywords - 1);
    else
        ACE_OS::printf("int i;\n\nfor (i=0; i<=%d; i++)", total_keywords - 1);
    ACE_OS::printf("\t{\n"
                   "\t   if (strcmp (wordlist[i].opname_, str) == 0)\n"
                   "\t        return &wordlist[i];\n"
                   "\t}\n"
                   "return 0;\n}\n");
    output_end();
    return 0;
}
