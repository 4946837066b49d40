/*
 * Takes a run from reading the keywords to writing the lookup code. open settles the range of
 * associated values and sizes the marks and the trial board; run then numbers the keywords for the
 * search modes or has compute_perfect_hash look for values that keep them apart. On a collision,
 * change picks the characters in which two signatures differ, and affects_prev tries new values
 * for them on the trial board. All of this works on the shared table Vectors::asso_values, so a
 * stored hash value holds only until a value it sums is changed.
 */
#include "Gen_Perf.h"
#include "Options.h"
#include "Vectors.h"
#include "Version.h"

#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdio.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {
// Number of associated values to choose from: the keyword count scaled by
// the size factor, rounded up to a power of two (1 for a count of 0); in 64
// bits, so that the caller can reject a range that an int does not hold.
int64_t asso_value_range(int keywords, int size_factor)
{
    int64_t count = keywords;
    // A positive factor multiplies and a negative one divides: 100 keywords with -3 give 33, which
    // is rounded up to 64 below.
    if (size_factor > 0)
        count *= size_factor;
    else if (size_factor < 0)
        count /= -static_cast<int64_t>(size_factor);

    // With a count of 0, the subtraction below would wrap to all ones.
    if (count == 0)
        return 1;
    // Subtracting one first keeps exact powers as they are: 8 becomes 7 and returns 8, while 10
    // becomes 9, fills up to 15 and returns 16.
    uint64_t range = static_cast<uint64_t>(count) - 1;
    range |= range >> 1;
    range |= range >> 2;
    range |= range >> 4;
    range |= range >> 8;
    range |= range >> 16;
    range |= range >> 32;
    return static_cast<int64_t>(range + 1);
}
} // namespace

Gen_Perf::Gen_Perf()
    : hash_bound(0)
    , collision_allowance(0)
    , keyword_number(1)
    , union_set(nullptr)
{
}

Gen_Perf::~Gen_Perf()
{
    if (option[DEBUGGING]) {
        ACE_DEBUG((LM_DEBUG, "\ndumping occurrence and associated values tables\n"));
        for (int i = 0; i < Vectors::ALPHA_SIZE; i++)
            if (Vectors::occurrences[i])
                ACE_DEBUG((LM_DEBUG, "Vectors::asso_values[%c] = %6d, Vectors::occurrences[%c] = %6d\n", i,
                    Vectors::asso_values[i], i, Vectors::occurrences[i]));
        ACE_DEBUG((LM_DEBUG, "end table dumping\n"));
    }
    delete[] union_set;
}

// Adds the associated values of the signature to the length: length 5 with values 3 and 8 gives
// 16, or 11 under NOLENGTH.
int Gen_Perf::hash(List_Node* key_node)
{
    int sum = option[NOLENGTH] ? 0 : key_node->length;
    for (const char* p = key_node->keysig; *p; p++)
        sum += Vectors::asso_values[Vectors::code_of(*p)];
    return key_node->hash_value = sum;
}

// Merges the two sets, which must be sorted by character code, and drops equal characters in
// pairs: "aab" and "bc" give "ac". A character that one set holds more often than the other
// remains. set_3 needs room for both sets and the terminator.
int Gen_Perf::compute_disjoint_union(const char* set_1, const char* set_2, char* set_3)
{
    char* out = set_3;
    auto append = [&out, set_3](char c) {
        if (out == set_3 || out[-1] != c)
            *out++ = c;
    };

    while (*set_1 && *set_2)
        if (*set_1 == *set_2)
            set_1++, set_2++;
        else
            append(Vectors::code_of(*set_1) < Vectors::code_of(*set_2) ? *set_1++ : *set_2++);
    while (*set_1)
        append(*set_1++);
    while (*set_2)
        append(*set_2++);

    *out = '\0';
    return static_cast<int>(out - set_3);
}

// Insertion sort; the strict comparison keeps equally frequent characters in their order. Changing
// a rare character disturbs fewer keywords, so those come first.
void Gen_Perf::sort_set(char* union_set, int len)
{
    for (int i = 1; i < len; i++) {
        char c = union_set[i];
        int j = i;
        for (; j > 0
             && Vectors::occurrences[Vectors::code_of(union_set[j - 1])] > Vectors::occurrences[Vectors::code_of(c)];
             j--)
            union_set[j] = union_set[j - 1];
        union_set[j] = c;
    }
}

int Gen_Perf::open()
{
    if (key_list.read_keys() == -1)
        return -1;

    if ((option[BINARYSEARCH] || option[LINEARSEARCH]) && !option[TYPE]) {
        // The search code reads each entry's key as a structure member.
        ACE_ERROR((LM_ERROR, "option -%c needs a structure declaration (option -t) with a member opname_\n",
            option[BINARYSEARCH] ? 'B' : 'b'));
        return -1;
    }

    if (option[ORDER])
        key_list.reorder();

    const int non_linked = key_list.keyword_list_length();
    const int size_factor = Options::asso_max();
    const int64_t range = asso_value_range(non_linked, size_factor);
    // Upper limit of any hash value: with a longest key of 10, a range of 64 and signatures of 4
    // characters it is 10 + 64 * 4 = 266.
    const int64_t bound = key_list.max_key_length() + range * Options::max_keysig_size();
    // Every hash value needs a mark, and hash values are computed as int.
    if (range > INT_MAX / 2 || bound >= INT_MAX) {
        ACE_ERROR((LM_ERROR, "size factor %d is too large for %d keywords, use a smaller value of -s\n", size_factor,
            non_linked));
        return -1;
    }
    // From here on asso_max holds the range itself and no longer the size factor, which is why the
    // factor was read before.
    Options::asso_max(static_cast<int>(range));

    // The range is a power of two, so masking with range - 1 brings any number into 0 to range -
    // 1.
    const int mask = static_cast<int>(range) - 1;
    if (option[RANDOM]) {
        srand(static_cast<unsigned>(time(nullptr)));
        for (int i = 0; i < Vectors::ALPHA_SIZE; i++)
            Vectors::asso_values[i] = rand() & mask;
    } else if (Options::initial_value())
        for (int i = 0; i < Vectors::ALPHA_SIZE; i++)
            Vectors::asso_values[i] = Options::initial_value() & mask;

    hash_bound = static_cast<int>(bound);

    // Fits two signatures of maximum length and the terminator, the most that
    // compute_disjoint_union can write.
    union_set = new (std::nothrow) char[2 * Options::max_keysig_size() + 1];
    if (union_set == nullptr) {
        errno = ENOMEM;
        return -1;
    }

    ACE_OS::printf("/* ");
    if (option[C])
        ACE_OS::printf("C");
    else if (option[CPLUSPLUS])
        ACE_OS::printf("C++");
    ACE_OS::printf(" code produced by kwhash version %s */\n", version_string);
    Options::print_options();

    if (option[DEBUGGING])
        ACE_DEBUG((LM_DEBUG,
            "total non-linked keys = %d\ntotal duplicates = %d\nmaximum associated value is %d\nmaximum size of generated hash table is %d\n",
            non_linked, key_list.total_duplicates, Options::asso_max(), hash_bound));

    // One more than the bound, so that the bound itself is a valid index.
    if (collision_marks.open(static_cast<unsigned long>(hash_bound) + 1) == -1)
        return -1;
    return trial_board.open(key_list.head, hash_bound, Options::asso_max());
}

// Without FAST there are as many tries as values in the range; an odd jump then visits each value
// exactly once. With FAST an iteration count of 0 means the number of keywords.
int Gen_Perf::tries_per_character()
{
    if (!option[FAST])
        return Options::asso_max();
    return Options::iterations() ? Options::iterations() : key_list.keyword_list_length();
}

// Returns 0 once a new value for c is kept and 1 when no try was good enough. Each lift is matched
// by one land, with either the new or the original value, so that board and table agree on return.
int Gen_Perf::affects_prev(char c, List_Node* curr)
{
    int& value = Vectors::asso_values[Vectors::code_of(c)];
    const int original = value;
    const int total_iterations = tries_per_character();
    const unsigned mask = static_cast<unsigned>(Options::asso_max()) - 1;
    const int jump = Options::jump();

    trial_board.lift(c, curr);
    for (int i = 1; i <= total_iterations; i++) {
        // Unsigned, so that large jumps and rand() values wrap instead of
        // overflowing; the mask keeps the value in range either way.
        const unsigned increment = jump ? static_cast<unsigned>(jump) : static_cast<unsigned>(rand());
        // With a range of 32, value 30 and jump 5 give 35, masked to 3.
        value = static_cast<int>((static_cast<unsigned>(value) + increment) & mask);
        // A new generation, so that marks left by the previous try do not count as collisions.
        collision_marks.reset();

        const int collisions = trial_board.collisions(value, collision_allowance, collision_marks);
        if (collisions < collision_allowance) {
            collision_allowance = collisions;
            trial_board.land(value);
            if (option[DEBUGGING])
                ACE_DEBUG((LM_DEBUG, "- resolved after %d iterations", i));
            return 0;
        }
    }

    value = original;
    trial_board.land(original);
    return 1;
}

int Gen_Perf::change(List_Node* prior, List_Node* curr)
{
    if (option[DEBUGGING])
        ACE_DEBUG((LM_DEBUG, "collision on keyword #%d, prior = \"%s\", curr = \"%s\" hash = %d\n", keyword_number,
            prior->key, curr->key, curr->hash_value));

    const int len = compute_disjoint_union(prior->keysig, curr->keysig, union_set);
    sort_set(union_set, len);
    // Counts the new collision in. Since affects_prev demands fewer than the allowance, an
    // accepted value leaves no more collisions than there were before curr: from 0 the allowance
    // rises to 1, and only a try with none passes.
    collision_allowance++;

    for (int i = 0; i < len; i++)
        if (affects_prev(union_set[i], curr) == 0) {
            if (option[DEBUGGING])
                ACE_DEBUG((LM_DEBUG, " by changing asso_value['%c'] (char #%d) to %d\n", union_set[i], i + 1,
                    Vectors::asso_values[Vectors::code_of(union_set[i])]));
            return 0;
        }

    // The trials restored the table; the stored hash values must match it.
    for (List_Node* ptr = key_list.head; ptr != curr->next; ptr = ptr->next)
        hash(ptr);

    if (option[DEBUGGING])
        ACE_DEBUG((LM_DEBUG, "** collision not resolved after %d iterations, %d duplicates remain, continuing...\n",
            tries_per_character(), collision_allowance + key_list.total_duplicates));
    return 0;
}

int Gen_Perf::compute_perfect_hash()
{
    for (List_Node* curr = key_list.head; curr; curr = curr->next, keyword_number++) {
        hash(curr);
        for (List_Node* ptr = key_list.head; ptr != curr; ptr = ptr->next)
            if (ptr->hash_value == curr->hash_value) {
                if (change(ptr, curr) == -1)
                    return -1;
                // One call to change per keyword is enough, as its trials count collisions on the
                // whole board and not just for this pair.
                break;
            }
    }

    // Recomputes all hash values under the final table, since later changes may have outdated
    // stored ones. Collisions that change left unresolved surface here: an error, or a counted
    // duplicate under DUP.
    collision_marks.reset();
    for (List_Node* curr = key_list.head; curr; curr = curr->next)
        if (collision_marks.find(static_cast<unsigned long>(hash(curr)))) {
            if (!option[DUP]) {
                ACE_ERROR((LM_ERROR,
                    "\nInternal error, duplicate value %d:\ntry options -D or -r, or use new key positions.\n\n",
                    curr->hash_value));
                return -1;
            }
            key_list.total_duplicates++;
        }
    return 0;
}

// The position in string order, counted from 0, takes the place of a hash value.
void Gen_Perf::number_in_string_order()
{
    int number = 0;
    for (List_Node* ptr = key_list.string_sort(); ptr; ptr = ptr->next)
        ptr->hash_value = number++;
}

int Gen_Perf::run()
{
    if (open() == -1)
        return 1;

    if (option[BINARYSEARCH] || option[LINEARSEARCH])
        number_in_string_order();
    else {
        if (compute_perfect_hash() == -1)
            return 1;
        key_list.sort();
    }

    return key_list.output() == -1 ? 1 : 0;
}
