#ifndef KWHASH_VECTORS_H
#define KWHASH_VECTORS_H

#include <cstdint>

// Per-character tables, indexed by the character as unsigned char so that
// bytes above 127 (UTF-8 keywords) stay inside the tables.
class Vectors {
public:
    enum { ALPHA_SIZE = 256 };

    // The index of a character in the tables.
    static unsigned char code_of(char c) { return static_cast<unsigned char>(c); }

    static int32_t occurrences[ALPHA_SIZE];
    static int32_t asso_values[ALPHA_SIZE];
};

#endif
