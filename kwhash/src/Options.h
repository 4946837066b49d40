#ifndef KWHASH_OPTIONS_H
#define KWHASH_OPTIONS_H

#include <cstdint>

// One bit of Options::option_word_ per setting; bit 23 carries no option.
enum Option_Type {
    DEBUGGING = 1 << 0, // -d: traces and dumps
    ORDER = 1 << 1, // -o: reorder keywords by key-character frequency
    ANSI = 1 << 2, // -a: prototype function headers
    ALLCHARS = 1 << 3, // -k '*': every character is a key character
    INLINE = 1 << 4, // -g: "inline" generated functions
    TYPE = 1 << 5, // -t: input carries a structure declaration
    RANDOM = 1 << 6, // -r: random initial associated values
    DEFAULTCHARS = 1 << 7, // key positions are exactly 1,$
    SWITCH = 1 << 8, // -S: switch-statement lookup
    POINTER = 1 << 9, // -p: lookup returns a pointer to the entry
    NOLENGTH = 1 << 10, // -n: length is not part of the hash
    LENTABLE = 1 << 11, // -l: compare lengths before strings
    DUP = 1 << 12, // -D: keywords with equal hash values allowed
    FAST = 1 << 13, // -f: bounded tries per collision
    NOTYPE = 1 << 14, // -T: structure declaration not copied
    COMP = 1 << 15, // -c: strncmp comparisons
    GLOBAL = 1 << 16, // -G: tables at file scope
    CONSTANT = 1 << 17, // -C: const tables
    CPLUSPLUS = 1 << 18, // -L C++
    C = 1 << 19, // -L C (default)
    ENUM = 1 << 20, // -E: size constants as an enum
    STRCASECMP = 1 << 21, // -I: case-insensitive comparison
    OPTIMIZE = 1 << 22, // -O: assume every string is a keyword
    MUTE = 1 << 24, // -m: no warning about identical key signatures
    SKIPCLASS = 1 << 25, // -M: no C++ class declaration
    SKIPSTRINGH = 1 << 26, // -J: no #include <string.h>
    BINARYSEARCH = 1 << 27, // -B: binary-search code
    LINEARSEARCH = 1 << 28 // -b: linear-search code
};

// The settings of one run.  All data is static; the single instance is the
// global `option`, whose destructor writes the settings dump under -d.
class Options {
public:
    // Greatest key position, and the values of the stored key-position form.
    enum {
        MAX_KEY_POS = 126,
        WORD_END = 0, // stands for '$', the last character
        EOS = 127, // end marker of key_positions_
        // Every distinct position 1..126 plus '$' fits, with the end marker.
        KEY_POSITIONS_SIZE = MAX_KEY_POS + 2
    };

    Options();
    ~Options();

    int operator[](Option_Type option);
    void operator=(Option_Type option);
    int parse_args(int argc, char* argv[]);

    static void usage();
    static void print_options();
    static int key_sort(char* base, int len);

    static void reset();
    static char get();

    static void asso_max(int r);
    static int asso_max();
    static int max_keysig_size();
    static void keysig_size(unsigned size);
    static int jump();
    static int iterations();
    static int initial_value();
    static int total_switches();
    static const char* function_name();
    static const char* fill_default();
    static const char* key_name();
    static const char* hash_name();
    static const char* class_name();
    static const char* delimiter();

private:
    static int parse_key_positions(char* arg);

    static int32_t option_word_;
    static int total_switches_;
    static int total_keysig_size_;
    static int size_;
    static int key_pos_;
    static int jump_;
    static int initial_asso_value_;
    static int argc_;
    static char** argv_;
    static int iterations_;
    static const char* function_name_;
    static const char* fill_default_;
    static const char* key_name_;
    static const char* class_name_;
    static const char* hash_name_;
    static const char* delimiters_;
    static signed char key_positions_[KEY_POSITIONS_SIZE];
};

extern Options option;

#endif
