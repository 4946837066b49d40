/*
 * Finds records with equal signatures by double hashing. The constructor rounds the slot count up
 * to a power of two, on which the masks in find rely, and find either returns the earlier match or
 * stores the new record. Check is_open first, since a failed allocation leaves no table.
 */
#include "Hash_Table.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <ace/ACE.h>
#include <ace/Log_Msg.h>

#include "List_Node.h"
#include "Options.h"

Hash_Table::Hash_Table(unsigned n)
    : table(nullptr)
    , size(1)
    , collisions(0)
{
    // A request for 10 gives 16 slots; the second condition stops before the shift would overflow.
    while (size < n && size <= UINT32_MAX / 2)
        size <<= 1;
    if (size < n)
        size = 1;

    table = new (std::nothrow) List_Node*[size]();
    if (table == nullptr)
        errno = ENOMEM;
}

Hash_Table::~Hash_Table()
{
    if (table != nullptr && option[DEBUGGING]) {
        const int width = Options::max_keysig_size() > 6 ? Options::max_keysig_size() : 6;
        ACE_DEBUG((LM_DEBUG,
            "\ndumping the hash table\ntotal available table slots = %d, total bytes = %d, total collisions = %d\nlocation, %*s, keyword\n",
            static_cast<int>(size), static_cast<int>(size * sizeof(List_Node*)), collisions, width, "keysig"));
        for (uint32_t i = size; i-- > 0;)
            if (table[i] != nullptr)
                ACE_DEBUG((LM_DEBUG, "%8d, %*s, %s\n", static_cast<int>(i), width, table[i]->keysig, table[i]->key));
        ACE_DEBUG((LM_DEBUG, "end dumping hash table\n\n"));
    }
    delete[] table;
}

List_Node* Hash_Table::find(List_Node* item, int ignore_length)
{
    const uint32_t hash = static_cast<uint32_t>(ACE::hash_pjw(item->keysig));
    const uint32_t mask = size - 1;
    // Forced odd, the step shares no factor with the power-of-two size, so probing reaches every
    // slot: with 8 slots, hash 21 and length 4 it starts at 5 and steps by 1.
    const uint32_t step = ((ignore_length ? hash : hash ^ static_cast<uint32_t>(item->length)) | 1) & mask;

    uint32_t probe = hash & mask;
    for (; table[probe] != nullptr; probe = (probe + step) & mask) {
        List_Node* stored = table[probe];
        if (std::strcmp(stored->keysig, item->keysig) == 0 && (ignore_length || stored->length == item->length))
            return stored;
        ++collisions;
    }
    table[probe] = item;
    return nullptr;
}
