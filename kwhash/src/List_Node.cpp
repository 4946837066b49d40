#include "List_Node.h"

#include <cstring>

#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdlib.h>

#include "Options.h"
#include "Vectors.h"

namespace {
// Shared by every record without attributes; never written through.
char empty_rest[] = "";

// Straight insertion sort by unsigned character code; equal characters
// keep their order.
void sort_signature(char* base, int len)
{
    unsigned char* sig = reinterpret_cast<unsigned char*>(base);
    for (int i = 1; i < len; ++i) {
        unsigned char c = sig[i];
        int j = i;
        for (; j > 0 && sig[j - 1] > c; --j)
            sig[j] = sig[j - 1];
        sig[j] = c;
    }
}
} // namespace

List_Node::List_Node(char* line, int len)
    : link(nullptr)
    , next(nullptr)
    , key(line)
    , rest(empty_rest)
    , keysig(nullptr)
    , length(len)
    , hash_value(0)
    , occurrence(0)
    , slot(0)
{
    char delimiter = line[len];
    if (option[TYPE] && delimiter != '\0' && std::strchr(Options::delimiter(), delimiter) != nullptr)
        rest = line + len + 1;

    int capacity = option[ALLCHARS] ? len : Options::max_keysig_size();
    keysig = new char[capacity + 1];
    line[len] = '\0';

    if (option[STRCASECMP])
        for (char* p = key; *p; ++p)
            *p = fold_case(*p);

    int taken = 0;
    auto take = [&](char c) {
        keysig[taken++] = c;
        ++Vectors::occurrences[Vectors::code_of(c)];
    };

    if (option[ALLCHARS])
        for (int i = 0; i < len; ++i)
            take(key[i]);
    else {
        Options::reset();
        for (int pos; (pos = Options::get()) != Options::EOS;)
            if (pos == Options::WORD_END) {
                if (len > 0)
                    take(key[len - 1]);
            } else if (pos <= len)
                take(key[pos - 1]);

        if (taken == 0 && option[NOLENGTH]) {
            // Logged as it stands, then the run ends: the log's own abort
            // directive would end it with a signal instead of status 1.
            ACE_ERROR((LM_ERROR, "Can't hash keyword %s with chosen key positions.\n", key));
            ACE_OS::exit(1);
        }
    }

    keysig[taken] = '\0';
    sort_signature(keysig, taken);
}

// The generated charmap folds the Latin-1 capitals 193 to 218 as well as A
// to Z; the keywords must be folded alike, or table and lookup disagree.
char List_Node::fold_case(char c)
{
    const unsigned char code = static_cast<unsigned char>(c);
    if ((code >= 'A' && code <= 'Z') || (code >= 193 && code <= 218))
        return static_cast<char>(code + 32);
    return c;
}

List_Node::~List_Node()
{
    delete[] key;
    delete[] keysig;
}
