#ifndef KWHASH_HASH_TABLE_H
#define KWHASH_HASH_TABLE_H

#include <cstdint>

class List_Node;

// Open-addressing table that finds keywords with identical key signatures.
// It does not own the records it stores.
class Hash_Table {
public:
    explicit Hash_Table(unsigned n);
    ~Hash_Table();

    Hash_Table(const Hash_Table&) = delete;
    Hash_Table& operator=(const Hash_Table&) = delete;

    // The earlier record with item's signature (and, unless ignore_length,
    // its length), or null after storing item.
    List_Node* find(List_Node* item, int ignore_length);

    // Null when the slots could not be allocated.
    bool is_open() const { return table != nullptr; }

private:
    List_Node** table;
    uint32_t size;
    int collisions;
};

#endif
