#ifndef KWHASH_LIST_NODE_H
#define KWHASH_LIST_NODE_H

#include <cstdint>

// One keyword line: the keyword, the rest of its line and its key signature.
class List_Node {
public:
    // Takes over `line` (allocated by ACE_Allocator::instance()); `length` is
    // the number of characters before the first delimiter.  Throws
    // std::bad_alloc when the signature buffer cannot be allocated.
    List_Node(char* line, int length);
    ~List_Node();

    // The case folding of option I.
    static char fold_case(char c);

    List_Node(const List_Node&) = delete;
    List_Node& operator=(const List_Node&) = delete;

    List_Node* link; // next keyword with the same key signature
    List_Node* next; // next keyword of the keyword list
    char* key; // the keyword, start of the owned line text
    char* rest; // with -t the text after the delimiter, else ""
    char* keysig; // key signature, sorted by character code
    int32_t length;
    int32_t hash_value;
    int32_t occurrence;
    int32_t slot;
};

#endif
