/*
 * Turns the command line into static settings, which callers then read through small accessors.
 * The constructor fills in the defaults before main runs, parse_args overwrites them letter by
 * letter and redirects stdin to the keyword file, and the destructor prints the final state under
 * option d. On/off settings are bits of one word, while numbers and names have fields of their
 * own. The key positions form a list closed by an end marker, which reset and get walk with a
 * shared cursor. Names given on the command line stay pointers into argv, so argv has to outlive
 * the settings.
 */
#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <ace/Get_Opt.h>
#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdio.h>
#include <ace/OS_NS_stdlib.h>

#include "Iterator.h"
#include "Source_Text.h"
#include "Version.h"

// Static storage starts out zeroed. The constructor leaves key_pos_, argc_ and argv_ alone, so
// until parse_args has run the cursor stands at the first position and print_options lists no
// arguments.
int32_t Options::option_word_;
int Options::total_switches_;
int Options::total_keysig_size_;
int Options::size_;
int Options::key_pos_;
int Options::jump_;
int Options::initial_asso_value_;
int Options::argc_;
char** Options::argv_;
int Options::iterations_;
const char* Options::function_name_;
const char* Options::fill_default_;
const char* Options::key_name_;
const char* Options::class_name_;
const char* Options::hash_name_;
const char* Options::delimiters_;
// Positions in descending order, then 0 if '$' was selected, then EOS. With the defaults this is
// 1, 0, 127.
signed char Options::key_positions_[Options::KEY_POSITIONS_SIZE];

// Built during static initialization and destroyed at exit, which is what places the settings dump
// at the end of the run.
Options option;

namespace {
// A colon after a letter means that the letter takes a value. Both the parser and end_of_options
// read this string, so they agree on where values stand; a new letter needs an entry here and a
// case in parse_args.
const char OPTION_STRING[] = "abBcCdDe:Ef:F:gGhH:i:IJj:k:K:lL:mMnN:oOprs:S:tTvVZ:";
const int DEFAULT_JUMP = 5;
// Lies outside 0 to 127, so it cannot be taken for a position, for WORD_END or for EOS.
const int BAD_KEY_POSITION = -1;

// The two %d take the default jump and the greatest key position.
const char HELP_TEXT[]
    = "-a\tGenerate ANSI standard C output code, i.e., function prototypes.\n"
      "-b\tGenerate code for Linear Search.\n"
      "-B\tGenerate code for Binary Search.\n"
      "-c\tGenerate comparison code using strncmp rather than strcmp.\n"
      "-C\tMake the contents of generated lookup tables constant, i.e., readonly.\n"
      "-d\tEnables the debugging option (produces verbose output to the standard\n\terror).\n"
      "-D\tHandle keywords that hash to duplicate values.  This is useful\n\tfor certain highly redundant keyword sets.\n"
      "-e\tAllow user to provide a string containing delimiters used to separate\n\tkeywords from their attributes.  Default is \",\\n\"\n"
      "-E\tDefine constant values using an enum local to the lookup function\n\trather than with defines\n"
      "-f\tGenerate the gen-perf.hash function \140\140fast.''  This decreases KWHASH's\n\trunning time at the cost of minimizing generated table-size.\n\tThe numeric argument represents the number of times to iterate when\n\tresolving a collision.  \1400' means \140\140iterate by the number of keywords.''\n"
      "-F\tProvided expression will be used to assign default values in keyword\n\ttable, i.e., the fill value.  Default is \"\".\n"
      "-g\tMake generated routines use \140\140inline'' to remove function overhead.\n"
      "-G\tGenerate the static table of keywords as a static global variable,\n\trather than hiding it inside of the lookup function (which is the\n\tdefault behavior).\n"
      "-h\tPrints this message.\n"
      "-H\tAllow user to specify name of generated hash function. Default\n\tis \140hash'.\n"
      "-i\tProvide an initial value for the associate values array.  Default is 0.\n"
      "-I\tGenerate comparison code using case insensitive string comparison, e.g.,\n\tstrncasecmp or strcasecmp.\n\tSetting this value larger helps inflate the size of the final table.\n"
      "-j\tAffects the \140\140jump value,'' i.e., how far to advance the associated\n\tcharacter value upon collisions.  Must be an odd number, default is %d.\n"
      "-J\tSkips '#include <string.h>' part in the output.\n"
      "-k\tAllows selection of the key positions used in the hash function.\n\tThe allowable choices range between 1-%d, inclusive.  The positions\n\tare separated by commas, ranges may be used, and key positions may\n\toccur in any order.  Also, the meta-character '*' causes the generated\n\thash function to consider ALL key positions, and $ indicates the\n\t\140\140final character'' of a key, e.g., $,1,2,4,6-10.\n"
      "-K\tAllow use to select name of the keyword component in the keyword\n\tstructure.\n"
      "-l\tCompare key lengths before trying a string comparison.  This helps\n\tcut down on the number of string comparisons made during the lookup.\n"
      "-L\tGenerates code in the language specified by the option's argument.\n\tLanguages handled are currently C++ and C.  The default is C.\n"
      "-m\tAvoids the warning about identical hash values. This is valid\n\tonly if the -D option is enabled.\n"
      "-M\tSkips class definition in the output. This is valid only in C++ mode.\n"
      "-n\tDo not include the length of the keyword when computing the hash\n\tfunction.\n"
      "-N\tAllow user to specify name of generated lookup function.  Default\n\tname is \140in_word_set.'\n"
      "-o\tReorders input keys by frequency of occurrence of the key sets.\n\tThis should decrease the search time dramatically.\n"
      "-O\tOptimize the generated lookup function by assuming that all input\n\tkeywords are members of the keyset from the keyfile.\n"
      "-p\tChanges the return value of the generated function \140\140in_word_set''\n\tfrom its default boolean value (i.e., 0 or 1), to type \140\140pointer\n\tto wordlist array''  This is most useful when the -t option, allowing\n\tuser-defined structs, is used.\n"
      "-r\tUtilizes randomness to initialize the associated values table.\n"
      "-s\tAffects the size of the generated hash table.  The numeric argument\n\tfor this option indicates \140\140how many times larger or smaller'' the\n\tassociated value range should be, in relationship to the number of\n\tkeys, e.g. a value of 3 means \140\140allow the maximum associated value\n\tto be about 3 times larger than the number of input keys.''\n\tConversely, a value of -3 means \140\140make the maximum associated\n\tvalue about 3 times smaller than the number of input keys. A\n\tlarger table should decrease the time required for an unsuccessful\n\tsearch, at the expense of extra table space.  Default value is 1.\n"
      "-S\tCauses the generated C code to use a switch statement scheme, rather\n\tthan an array lookup table.  This can lead to a reduction in both\n\ttime and space requirements for some keyfiles.  The argument to\n\tthis option determines how many switch statements are generated.\n\tA value of 1 generates 1 switch containing all the elements, a value\n\tof 2 generates 2 tables with 1/2 the elements in each table, etc.\n\tThis is useful since many C compilers cannot correctly generate code\n\tfor large switch statements.\n"
      "-t\tAllows the user to include a structured type declaration for \n\tgenerated code. Any text before %%%% is consider part of the type\n\tdeclaration.  Key words and additional fields may follow this, one\n\tgroup of fields per line.\n"
      "-T\tPrevents the transfer of the type declaration to the output file.\n\tUse this option if the type is already defined elsewhere.\n"
      "-v\tPrints out the current version number and exits with a value of 0\n"
      "-V\tExits silently with a value of 0.\n"
      "-Z\tAllow user to specify name of generated C++ class.  Default\n\tname is \140Perfect_Hash.'\n";

// The C library's strtol in base 10, brought into the int range.
int to_int(const char* text)
{
    // Text without a leading number gives 0, and text after the number is ignored. The result is
    // held as a long so that values beyond int can be clamped where long is wider.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The range less one, wrapped as the int arithmetic of the dump would wrap
// it: the dump may run before the range has replaced a size factor of
// INT_MIN, and that subtraction must not overflow.
int greatest_asso_value(int range)
{
    // A range of 1 gives 0, and INT_MIN gives INT_MAX.
    return static_cast<int>(static_cast<unsigned>(range) - 1u);
}

// Takes the masked option word itself, so any nonzero value counts as set, not just 1.
const char* enabled(int bit_set)
{
    return bit_set ? "enabled" : "disabled";
}

// The index of the argument "--" that ends the options, or argc.  The
// parser stops at "--" only when an operand stands before it, so it is
// given the arguments in front of this index alone.  A letter that takes a
// value takes the rest of its argument or the next one, "--" included.
int end_of_options(int argc, char* argv[])
{
    // Starts behind the program name. This scan has to read the arguments exactly as the parser
    // will, or a "--" that is really a value would cut the options short.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return i;
        // An operand is passed over, not treated as the end, because options may still follow it.
        // A lone "-" goes on to the letter loop, which finds nothing in it.
        if (arg[0] != '-')
            continue;
        for (const char* letter = arg + 1; *letter; ++letter) {
            // The colon is ruled out first because strchr would find it in OPTION_STRING, where it
            // is a marker and not a letter.
            const char* declared = *letter == ':' ? nullptr : std::strchr(OPTION_STRING, *letter);
            if (declared != nullptr && declared[1] == ':') {
                // Nothing follows the letter, so its value is the next argument, which is skipped
                // unread. For "-aK" "--" "-t" "--" the first "--" is the value of K, and the
                // second one, at index 4, is returned.
                if (letter[1] == '\0')
                    ++i;
                // The remaining characters are the value of this letter and must not be read as
                // further letters.
                break;
            }
        }
    }
    // Also reached when the last letter still lacks its value and the skip has moved past the end.
    return argc;
}
} // namespace

Options::Options()
{
    // DEFAULTCHARS, the signature size of 2 and the key positions set below describe the same
    // default, "1,$", and have to change together.
    option_word_ = DEFAULTCHARS | C;
    total_switches_ = 1;
    total_keysig_size_ = 2;
    size_ = 1;
    jump_ = DEFAULT_JUMP;
    initial_asso_value_ = 0;
    iterations_ = 0;
    function_name_ = "in_word_set";
    fill_default_ = "";
    key_name_ = "name";
    class_name_ = "Perfect_Hash";
    hash_name_ = "hash";
    delimiters_ = ",\n";
    key_positions_[0] = 1;
    key_positions_[1] = WORD_END;
    key_positions_[2] = EOS;
}

// Runs at process exit, also after the exit calls of options v and V.
Options::~Options()
{
    if (!(option_word_ & DEBUGGING))
        return;

    // The %s and %d conversions are matched to the arguments by position alone, so a setting added
    // to the text needs its argument at the same place in the list.
    ACE_OS::fprintf(stderr,
        "\ndumping Options:\nDEBUGGING is...: %s\nORDER is.......: %s\n"
        "ANSI is........: %s\nTYPE is........: %s\nINLINE is......: %s\n"
        "RANDOM is......: %s\nDEFAULTCHARS is: %s\nSWITCH is......: %s\n"
        "POINTER is.....: %s\nNOLENGTH is....: %s\nLENTABLE is....: %s\n"
        "DUP is.........: %s\nFAST is........: %s\nCOMP is........: %s\n"
        "NOTYPE is......: %s\nGLOBAL is......: %s\nCONSTANT is....: %s\n"
        "CPLUSPLUS is...: %s\nC is...........: %s\nENUM is........: %s\n"
        "STRCASECMP is..: %s\nOPTIMIZE is....: %s\nLINEARSEARCH is: %s\n"
        "BINARYSEARCH is: %s\niterations = %d\nlookup function name = %s\n"
        "fill default = %s\nhash function name = %s\nkey name = %s\n"
        "jump value = %d\nmax associcated value = %d\n"
        "initial associated value = %d\ndelimiters = %s\n"
        "number of switch statements = %d\n",
        enabled(option_word_ & DEBUGGING), enabled(option_word_ & ORDER), enabled(option_word_ & ANSI),
        enabled(option_word_ & TYPE), enabled(option_word_ & INLINE), enabled(option_word_ & RANDOM),
        enabled(option_word_ & DEFAULTCHARS), enabled(option_word_ & SWITCH), enabled(option_word_ & POINTER),
        enabled(option_word_ & NOLENGTH), enabled(option_word_ & LENTABLE), enabled(option_word_ & DUP),
        enabled(option_word_ & FAST), enabled(option_word_ & COMP), enabled(option_word_ & NOTYPE),
        enabled(option_word_ & GLOBAL), enabled(option_word_ & CONSTANT), enabled(option_word_ & CPLUSPLUS),
        enabled(option_word_ & C), enabled(option_word_ & ENUM), enabled(option_word_ & STRCASECMP),
        enabled(option_word_ & OPTIMIZE), enabled(option_word_ & LINEARSEARCH), enabled(option_word_ & BINARYSEARCH),
        iterations_, function_name_, fill_default_, hash_name_, key_name_, jump_, greatest_asso_value(size_),
        initial_asso_value_, delimiters_, total_switches_);
    if (option_word_ & ALLCHARS)
        ACE_OS::fprintf(stderr, "all characters are used in the hash function\n");
    ACE_OS::fprintf(stderr, "maximum keysig size = %d\nkey positions are: \n", total_keysig_size_);
    // Relies on the end marker being present, which is why parse_key_positions writes one on its
    // failing paths too. EOS is 127 and the greatest position is 126, so a position cannot end the
    // loop early.
    for (const signed char* ptr = key_positions_; *ptr != EOS; ++ptr)
        if (*ptr == WORD_END)
            ACE_OS::fprintf(stderr, "$\n");
        else
            ACE_OS::fprintf(stderr, "%d\n", *ptr);
    ACE_OS::fprintf(stderr, "finished dumping Options\n");
}

// Gives exactly 0 or 1, whichever bit is asked for.
int Options::operator[](Option_Type option)
{
    return (option_word_ & option) != 0;
}

// Despite the assignment form this only adds a bit: settings made earlier stay on, and no bit can
// be cleared this way.
void Options::operator=(Option_Type option)
{
    option_word_ |= option;
}

// Static and without parameters, so that its address can be passed for the %r directive of the log
// messages, which calls it. The %n in the text is the program name that parse_args hands to the
// log.
void Options::usage()
{
    ACE_ERROR((LM_ERROR,
        "Usage: %n [-abBcCdDef[num]gGhH<hashname>i<init>IjJk<keys>K<keyname>lL<language>mMnN<function name>oOprs<size>S<switches>tTvVZ<class name>].\n"
        "(type %n -h for help)\n"));
}

// Writes to stdout. The arguments appear in the order argv has after parsing, which can differ
// from the order typed, as parse_args rearranges the array in place.
void Options::print_options()
{
    ACE_OS::printf("/* Command-line: ");
    for (int i = 0; i < argc_; ++i)
        ACE_OS::printf("%s ", comment_body(argv_[i]).c_str());
    ACE_OS::printf(" */");
}

// Insertion sort into descending order that stops at the first repeated value and returns 0;
// without repeats it returns 1, also for a length of 0 or 1. For example 1, 0, 2 becomes 2, 1, 0.
int Options::key_sort(char* base, int len)
{
    // Comparing as signed char makes the order independent of whether plain char is signed. Bytes
    // above 127 count as negative and sort behind the others.
    signed char* a = reinterpret_cast<signed char*>(base);
    for (int i = 1; i < len; ++i) {
        signed char v = a[i];
        int j = i;
        // The test is <= and not <, so that an equal value is reached and noticed inside the loop.
        for (; j > 0 && a[j - 1] <= v; --j) {
            a[j] = a[j - 1];
            // The slot at j - 1 still holds v here, so returning early loses no value: 3, 1, 3 is
            // left as 3, 3, 1.
            if (a[j - 1] == v)
                return 0;
        }
        a[j] = v;
    }
    return 1;
}

// Must come before each new walk over the positions with get, since the cursor is shared by all
// callers.
void Options::reset()
{
    key_pos_ = 0;
}

// Returns the current position and moves on. The caller has to stop at EOS, because the cursor
// itself has no bound.
char Options::get()
{
    return key_positions_[key_pos_++];
}

// Overwrites the size factor of option s, which shares this field. From here on asso_max returns
// the range and the factor is gone.
void Options::asso_max(int r)
{
    size_ = r;
}

int Options::asso_max()
{
    return size_;
}

int Options::max_keysig_size()
{
    return total_keysig_size_;
}

// Replaces the count found while parsing. Under "*" the parser stores no count, so the earlier one
// remains until this is called.
void Options::keysig_size(unsigned size)
{
    total_keysig_size_ = size;
}

// After a successful parse this is odd or zero.
int Options::jump()
{
    return jump_;
}

// Zero is both the default and a valid argument of option f; the FAST bit tells the two apart.
int Options::iterations()
{
    return iterations_;
}

int Options::initial_value()
{
    return initial_asso_value_;
}

// At least 1 after a successful parse, as option S rejects anything smaller.
int Options::total_switches()
{
    return total_switches_;
}

const char* Options::function_name()
{
    return function_name_;
}

const char* Options::fill_default()
{
    return fill_default_;
}

const char* Options::key_name()
{
    return key_name_;
}

const char* Options::hash_name()
{
    return hash_name_;
}

const char* Options::class_name()
{
    return class_name_;
}

const char* Options::delimiter()
{
    return delimiters_;
}

// The value of option k: "*", or a list of positions stored in descending
// order behind which the end marker stands.
int Options::parse_key_positions(char* arg)
{
    // Only the first character is looked at, so whatever follows the star is ignored. The stored
    // positions stay as they were, and ALLCHARS tells callers not to go by them.
    if (*arg == '*') {
        option_word_ = (option_word_ | ALLCHARS) & ~DEFAULTCHARS;
        return 0;
    }

    // Every value is counted, stored or not, so that a list too long for the
    // table is still recognised as repeating a value.
    const int room = KEY_POSITIONS_SIZE - 1;
    // The last three arguments are the values handed back for '$', for a bad entry and for the end
    // of the list, so the loop below can tell them apart from positions 1 to 126.
    Iterator expand(arg, 1, MAX_KEY_POS, WORD_END, BAD_KEY_POSITION, EOS);
    long count = 0;
    for (int value; (value = expand()) != EOS; ++count) {
        if (value == BAD_KEY_POSITION) {
            // The values stored so far may have overwritten the end marker
            // that the dump at exit (option d) reads up to.
            key_positions_[count < room ? count : room] = EOS;
            ACE_ERROR(
                (LM_ERROR, "Illegal key value or range, use 1,2,3-%d,'$' or '*'.\n%r", MAX_KEY_POS, &Options::usage));
            return -1;
        }
        if (count < room)
            key_positions_[count] = static_cast<signed char>(value);
    }

    // With 130 values count is 130 but stored is 127, and the marker goes into index 127, the last
    // slot. It is written before the checks below, so the list is closed even when they fail.
    int stored = count < room ? static_cast<int>(count) : room;
    key_positions_[stored] = EOS;
    total_keysig_size_ = stored;

    if (count == 0) {
        ACE_ERROR((LM_ERROR, "No keys selected.\n%r", &Options::usage));
        return -1;
    }
    // More values than distinct positions exist must repeat one.
    if (count > room || !key_sort(reinterpret_cast<char*>(key_positions_), stored)) {
        ACE_ERROR((LM_ERROR, "Duplicate keys selected\n%r", &Options::usage));
        return -1;
    }
    // Sorting has already brought "$,1" and "1,$" to the same form, 1 then 0, so one comparison
    // covers both spellings.
    if (!(stored == 2 && key_positions_[0] == 1 && key_positions_[1] == WORD_END))
        option_word_ &= ~DEFAULTCHARS;
    return 0;
}

// Returns 0 when the settings are complete and stdin is ready to read, and -1 when the run should
// stop, which includes the help request. Settings made before a failure stay in place.
int Options::parse_args(int argc, char* argv[])
{
    // Comes first because the messages below use %n, which needs the program name, and are meant
    // for stderr.
    if (ACE_LOG_MSG->open(argc > 0 ? argv[0] : nullptr, ACE_Log_Msg::STDERR, nullptr) == -1)
        return -1;

    // The parser would stop permuting when this is set; the command line
    // alone decides how kwhash runs.
    ACE_OS::unsetenv("POSIXLY_CORRECT");
    // Has to be computed before the parser exists, while the arguments still stand in the order
    // typed.
    const int options_end = end_of_options(argc, argv);
    // The parser is told that the arguments end at options_end, so it neither sees the "--" nor
    // reorders what follows. The 1 skips the program name.
    ACE_Get_Opt get_opt(options_end, argv, OPTION_STRING, 1, 0, ACE_Get_Opt::PERMUTE_ARGS, 0);

    // Keeps the array itself and not a copy, so later rearrangements show up in print_options.
    argc_ = argc;
    argv_ = argv;

    // A later option L replaces the language of an earlier one, but not the
    // prototypes that option a asked for.
    bool ansi_asked = false;
    // Letters are handled from left to right, so for a setting given twice the later value usually
    // wins.
    for (int letter; (letter = get_opt()) != -1;) {
        char* value = get_opt.opt_arg();
        switch (letter) {
        case 'a':
            option_word_ |= ANSI;
            ansi_asked = true;
            break;
        case 'b':
            option_word_ |= LINEARSEARCH;
            break;
        case 'B':
            option_word_ |= BINARYSEARCH;
            break;
        case 'c':
            option_word_ |= COMP;
            break;
        case 'C':
            option_word_ |= CONSTANT;
            break;
        case 'D':
            option_word_ |= DUP;
            break;
        case 'E':
            option_word_ |= ENUM;
            break;
        case 'g':
            option_word_ |= INLINE;
            break;
        case 'G':
            option_word_ |= GLOBAL;
            break;
        case 'I':
            option_word_ |= STRCASECMP;
            break;
        case 'J':
            option_word_ |= SKIPSTRINGH;
            break;
        case 'l':
            option_word_ |= LENTABLE;
            break;
        case 'm':
            option_word_ |= MUTE;
            break;
        case 'M':
            option_word_ |= SKIPCLASS;
            break;
        case 'n':
            option_word_ |= NOLENGTH;
            break;
        case 'o':
            option_word_ |= ORDER;
            break;
        case 'O':
            option_word_ |= OPTIMIZE;
            break;
        case 'p':
            option_word_ |= POINTER;
            break;
        case 't':
            option_word_ |= TYPE;
            break;
        case 'T':
            option_word_ |= NOTYPE;
            break;
        case 'd':
            // Set at once, so the dump at exit also happens when a later argument is rejected.
            option_word_ |= DEBUGGING;
            ACE_ERROR((LM_ERROR, "Starting program %n, version %s, with debugging on.\n", version_string));
            break;
        case 'e':
            // Points into the argument; nothing is copied or freed. The same holds for the names
            // and the fill value below.
            delimiters_ = value;
            break;
        case 'F':
            fill_default_ = value;
            break;
        case 'H':
            hash_name_ = value;
            break;
        case 'K':
            key_name_ = value;
            break;
        case 'N':
            function_name_ = value;
            break;
        case 'Z':
            class_name_ = value;
            break;
        case 'f':
            option_word_ |= FAST;
            iterations_ = to_int(value);
            // Zero stands for iterating by the number of keywords, so a negative count falls back
            // to that, and FAST stays on.
            if (iterations_ < 0) {
                ACE_ERROR((LM_ERROR, "iterations value must not be negative, assuming 0\n"));
                iterations_ = 0;
            }
            break;
        case 'i': {
            int initial = to_int(value);
            // A negative number leaves the value from an earlier option i, or the default,
            // untouched.
            if (initial < 0)
                ACE_ERROR((LM_ERROR, "Initial value %d should be non-zero, ignoring and continuing.\n", initial));
            else
                initial_asso_value_ = initial;
            if (option_word_ & RANDOM)
                ACE_ERROR((LM_ERROR, "warning, -r option superceeds -i, ignoring -i option and continuing\n"));
        } break;
        case 'j':
            jump_ = to_int(value);
            if (jump_ < 0) {
                ACE_ERROR((LM_ERROR, "Jump value %d must be a positive number.\n%r", jump_, &Options::usage));
                return -1;
            }
            // An even jump such as 4 becomes 5, while 0 is let through. The increment cannot
            // overflow, because to_int stops at INT_MAX, which is odd.
            if (jump_ && jump_ % 2 == 0) {
                ACE_ERROR((LM_ERROR, "Jump value %d should be odd, adding 1 and continuing...\n", jump_));
                ++jump_;
            }
            break;
        case 'k':
            if (parse_key_positions(value) == -1)
                return -1;
            break;
        case 'L':
            // Clears the previous language together with the ANSI bit it may have brought. "-L C++
            // -L C" therefore ends without ANSI, but "-a -L C++ -L C" keeps it.
            option_word_ &= ~(C | CPLUSPLUS | (ansi_asked ? 0 : ANSI));
            if (std::strcmp(value, "C++") == 0)
                option_word_ |= CPLUSPLUS | ANSI;
            else {
                // The names are compared exactly, so "c++" is reported as unsupported and gives C.
                if (std::strcmp(value, "C") != 0)
                    ACE_ERROR((LM_ERROR, "unsupported language option %s, defaulting to C\n", value));
                option_word_ |= C;
            }
            break;
        case 'r':
            option_word_ |= RANDOM;
            if (initial_asso_value_ != 0)
                ACE_ERROR((LM_ERROR, "warning, -r option superceeds -i, disabling -i option and continuing\n"));
            break;
        case 's':
            size_ = to_int(value);
            // Only a warning: the factor is kept as given, negative values included.
            if (size_ > 50 || size_ < -50)
                ACE_ERROR((LM_ERROR, "%d is excessive, did you really mean this?! (type %n -h for help)\n", size_));
            break;
        case 'S':
            option_word_ |= SWITCH;
            total_switches_ = to_int(value);
            // Text that is not a number converts to 0 and is rejected here too. The message shows
            // the argument as typed, not the converted number.
            if (total_switches_ <= 0) {
                ACE_ERROR((LM_ERROR, "number of switches %s must be a positive number\n%r", value, &Options::usage));
                return -1;
            }
            break;
        case 'h':
            // HELP_TEXT is itself the format string, so a literal percent sign in it has to be
            // doubled.
            ACE_OS::fprintf(stderr, HELP_TEXT, DEFAULT_JUMP, static_cast<int>(MAX_KEY_POS));
            usage();
            return -1;
        case 'v':
            ACE_ERROR((LM_ERROR, "%n: version %s\n%r\n", version_string, &Options::usage));
            // Leaves the program from inside the parser with status 0, so no keyword file is
            // opened; static destructors still run.
            ACE_OS::exit(0);
            break;
        case 'V':
            ACE_OS::exit(0);
            break;
        // Reached for an unknown letter and for a letter whose value is missing.
        default:
            ACE_ERROR((LM_ERROR, "%r", &Options::usage));
            return -1;
        }
    }

    // The parser has moved the options to the front, so this is the index of the first operand, or
    // options_end if there is none.
    int i = get_opt.opt_ind();
    if (options_end < argc) {
        // "--" moves behind the options, where the parser itself leaves it,
        // and every argument after it is an operand.
        std::rotate(argv + i, argv + options_end, argv + options_end + 1);
        // Steps over the "--" now standing at i. For "kwhash in -- x" i is 1, the rotation gives
        // "kwhash -- in x", and i becomes 2, the index of "in".
        ++i;
    }
    // Without an operand stdin is left as it is, and the keywords come from there.
    if (i < argc) {
        // Reopening stdin itself lets code that reads stdin work the same for a file and for a
        // pipe.
        if (ACE_OS::freopen(argv[i], "r", stdin) == nullptr) {
            ACE_ERROR((LM_ERROR, "Cannot open keyword file %p\n%r", argv[i], &Options::usage));
            return -1;
        }
        // Only one keyword file is accepted. By this point stdin already refers to the first one.
        if (i + 1 < argc) {
            ACE_ERROR((LM_ERROR, "Extra trailing arguments to %n.\n%r", &Options::usage));
            return -1;
        }
    }
    return 0;
}
