#include "Trial_Board.h"
#include "Vectors.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <new>

namespace {
template <class T> T* zeroed(std::size_t count)
{
    return new (std::nothrow) T[count]();
}

// Calls emit (code, times) once for each character of the signature, with
// the number of times it is there; `times` is all zero before and after.
template <class Emit> void for_each_held(const char* keysig, int32_t* times, Emit emit)
{
    for (const char* p = keysig; *p; p++)
        times[Vectors::code_of(*p)]++;
    for (const char* p = keysig; *p; p++) {
        const unsigned char code = Vectors::code_of(*p);
        if (times[code]) {
            emit(code, times[code]);
            times[code] = 0;
        }
    }
}

// Failed tries of one character after which its values may be counted all
// at once, as a character that fails that often mostly exhausts its range.
const int tries_before_counting = 32;
// Counting all values at once costs, per single holder and value, about a
// sixteenth of a try's test of one single holder: the counts add a whole run
// of values at a time.  Counting pays when the tries test more than that.
const int counts_per_test = 16;
// Single holders counted in bytes before the counts are widened.
const int batch_size = 255;
} // namespace

Trial_Board::Trial_Board()
    : head(nullptr)
    , last_placed(nullptr)
    , placed(0)
    , range(0)
    , occupants(nullptr)
    , occupied(nullptr)
    , collision_count(0)
    , holder_begin(nullptr)
    , holders(nullptr)
    , lifted_end(nullptr)
    , lifted_code(0)
    , lifted_value(0)
    , fixed_collisions(0)
    , single_bases(nullptr)
    , single_count(0)
    , single_based(nullptr)
    , multiples(nullptr)
    , multiple_count(0)
    , failed_tries(0)
    , tested_singles(0)
    , values_counted(false)
    , batch_hits(nullptr)
    , value_hits(nullptr)
{
}

Trial_Board::~Trial_Board()
{
    delete[] occupants;
    delete[] occupied;
    delete[] holder_begin;
    delete[] holders;
    delete[] single_bases;
    delete[] single_based;
    delete[] multiples;
    delete[] batch_hits;
    delete[] value_hits;
}

int Trial_Board::open(List_Node* list, int hash_bound, int value_range)
{
    head = list;
    range = value_range;
    int32_t times[Vectors::ALPHA_SIZE] = {};
    int32_t next[Vectors::ALPHA_SIZE] = {};
    int keywords = 0;
    std::size_t total = 0;
    for (List_Node* ptr = head; ptr; ptr = ptr->next, keywords++)
        for_each_held(ptr->keysig, times, [&](unsigned char code, int32_t) {
            next[code]++;
            total++;
        });

    const std::size_t values = static_cast<std::size_t>(hash_bound) + 1;
    holder_begin = zeroed<int32_t>(Vectors::ALPHA_SIZE + 1);
    holders = zeroed<Holder>(total);
    occupants = zeroed<int32_t>(values);
    occupied = zeroed<uint8_t>(values);
    single_based = zeroed<uint8_t>(values);
    single_bases = zeroed<int32_t>(static_cast<std::size_t>(keywords));
    multiples = zeroed<Multiple>(static_cast<std::size_t>(keywords));
    batch_hits = zeroed<uint8_t>(static_cast<std::size_t>(range));
    value_hits = zeroed<int32_t>(static_cast<std::size_t>(range));
    if (holder_begin == nullptr || holders == nullptr || occupants == nullptr || occupied == nullptr
        || single_based == nullptr || single_bases == nullptr || multiples == nullptr || batch_hits == nullptr
        || value_hits == nullptr) {
        errno = ENOMEM;
        return -1;
    }

    for (int code = 0; code < Vectors::ALPHA_SIZE; code++) {
        holder_begin[code + 1] = holder_begin[code] + next[code];
        next[code] = holder_begin[code];
    }
    int32_t position = 0;
    for (List_Node* ptr = head; ptr; ptr = ptr->next, position++)
        for_each_held(ptr->keysig, times, [&](unsigned char code, int32_t count) {
            holders[next[code]++] = Holder { ptr, position, count };
        });
    return 0;
}

void Trial_Board::put(int hash_value)
{
    if (occupants[hash_value]++)
        collision_count++;
    occupied[hash_value] = 1;
}

void Trial_Board::take(int hash_value)
{
    if (--occupants[hash_value])
        collision_count--;
    else
        occupied[hash_value] = 0;
}

void Trial_Board::lift(char c, List_Node* curr)
{
    while (last_placed != curr) {
        last_placed = last_placed ? last_placed->next : head;
        put(last_placed->hash_value);
        placed++;
    }

    lifted_code = Vectors::code_of(c);
    lifted_value = Vectors::asso_values[lifted_code];
    const Holder* begin = holders + holder_begin[lifted_code];
    const Holder* end = holders + holder_begin[lifted_code + 1];
    lifted_end = begin;
    while (lifted_end != end && lifted_end->position < placed)
        take((lifted_end++)->node->hash_value);

    // Lifted keywords with the same base and multiplicity share every hash
    // value they take: all but one of them collide under every value.  The
    // single holders are sorted out here; the marks find the others.
    fixed_collisions = collision_count;
    single_count = 0;
    multiple_count = 0;
    for (const Holder* h = begin; h != lifted_end; h++) {
        const int32_t base = h->node->hash_value - h->multiplicity * lifted_value;
        if (h->multiplicity > 1)
            multiples[multiple_count++] = Multiple { base, h->multiplicity };
        else if (single_based[base])
            fixed_collisions++;
        else {
            single_based[base] = 1;
            single_bases[single_count++] = base;
        }
    }
    failed_tries = 0;
    tested_singles = 0;
    values_counted = false;
}

// Single holders that land on a hash value held by a keyword that stays,
// up to `limit`.
int Trial_Board::single_hits(int value, int limit)
{
    const uint8_t* held = occupied + value;
    int hits = 0;
    int i = 0;
    // Blocks without a branch inside: most tries fail in their first blocks.
    for (; i + 8 <= single_count; i += 8) {
        const int32_t* b = single_bases + i;
        hits += held[b[0]] + held[b[1]] + held[b[2]] + held[b[3]] + held[b[4]] + held[b[5]] + held[b[6]] + held[b[7]];
        if (hits >= limit) {
            tested_singles += i + 8;
            return hits;
        }
    }
    for (; i < single_count; i++)
        if ((hits += held[single_bases[i]]) >= limit)
            break;
    tested_singles += i;
    return hits;
}

// Multiple holders that land on a hash value already held: by a keyword
// that stays, by a single holder, or by a multiple holder before them.
int Trial_Board::multiple_hits(int value, int limit, Bool_Array& marks) const
{
    int hits = 0;
    for (int i = 0; i < multiple_count; i++) {
        const int32_t held = multiples[i].base + multiples[i].multiplicity * value;
        if ((occupied[held] | single_based[held - value] | marks.find(static_cast<unsigned long>(held)))
            && ++hits >= limit)
            return hits;
    }
    return hits;
}

// The hits of the single holders under every value at once.  The bytes
// would alias the members: the loops work on copies.
void Trial_Board::count_values()
{
    const int values = range;
    uint8_t* const batch = batch_hits;
    int32_t* const hits = value_hits;
    std::fill(hits, hits + values, 0);
    for (int first = 0; first < single_count; first += batch_size) {
        const int last = std::min(first + batch_size, single_count);
        std::fill(batch, batch + values, 0);
        for (int i = first; i < last; i++) {
            const uint8_t* held = occupied + single_bases[i];
            for (int value = 0; value < values; value++)
                batch[value] += held[value];
        }
        for (int value = 0; value < values; value++)
            hits[value] += batch[value];
    }
    values_counted = true;
}

int Trial_Board::collisions(int value, int allowance, Bool_Array& marks)
{
    int count = fixed_collisions;
    if (count >= allowance)
        return count;

    if (values_counted)
        count += value_hits[value];
    else
        count += single_hits(value, allowance - count);
    if (count >= allowance) {
        if (!values_counted && ++failed_tries == tries_before_counting
            && tested_singles * counts_per_test > int64_t(single_count) * failed_tries)
            count_values();
        return count;
    }

    return count + multiple_hits(value, allowance - count, marks);
}

void Trial_Board::land(int value)
{
    const int32_t delta = value - lifted_value;
    for (const Holder* h = holders + holder_begin[lifted_code]; h != lifted_end; h++) {
        h->node->hash_value += h->multiplicity * delta;
        put(h->node->hash_value);
    }
    for (int i = 0; i < single_count; i++)
        single_based[single_bases[i]] = 0;
}
