#ifndef KWHASH_TRIAL_BOARD_H
#define KWHASH_TRIAL_BOARD_H

#include <cstdint>

#include "Bool_Array.h"
#include "List_Node.h"

// The hash values that the keywords placed so far hold, and the evaluation
// of trial values of one character against them.  A try's count is the
// number of keywords minus the number of their distinct hash values, so it
// does not depend on the order in which they are placed: the keywords that
// hold the character are lifted off the board once, and a try places only
// them, stopping as soon as the count reaches the allowance.  A character
// whose tries keep failing has the collisions of all its values counted at
// once.
class Trial_Board {
public:
    Trial_Board();
    ~Trial_Board();

    Trial_Board(const Trial_Board&) = delete;
    Trial_Board& operator=(const Trial_Board&) = delete;

    // Sizes every table for the keyword list, the bound of the hash values
    // and the range of associated values; 0, or -1 when the memory is
    // exhausted.
    int open(List_Node* head, int hash_bound, int range);

    // Places the keywords up to `curr` with their stored hash values, then
    // lifts those that hold `c` under its present associated value.
    void lift(char c, List_Node* curr);

    // Collisions of the keywords up to `curr` when the lifted character has
    // `value`: the count while it stays below `allowance`, else a number not
    // below it.  The allowance stays the same until `land`.  `marks` are this
    // try's collision marks, already reset.
    int collisions(int value, int allowance, Bool_Array& marks);

    // Puts the lifted keywords back under `value`, storing their hash values.
    void land(int value);

private:
    struct Holder {
        List_Node* node;
        int32_t position; // in the keyword list, from 0
        int32_t multiplicity; // how often the character is in its signature
    };

    struct Multiple {
        int32_t base; // the hash value without the character's share
        int32_t multiplicity;
    };

    void put(int hash_value);
    void take(int hash_value);
    int single_hits(int value, int limit);
    int multiple_hits(int value, int limit, Bool_Array& marks) const;
    void count_values();

    List_Node* head;
    List_Node* last_placed;
    int32_t placed;
    int32_t range;
    int32_t* occupants; // per hash value, the placed keywords holding it
    uint8_t* occupied; // per hash value, 1 when one does
    int32_t collision_count; // placed keywords minus distinct hash values

    int32_t* holder_begin; // per character code, its first holder
    Holder* holders; // per character, its keywords in list order

    const Holder* lifted_end;
    int32_t lifted_code;
    int32_t lifted_value;
    // Collisions that no value of the lifted character changes: those of the
    // keywords that stay, and those of lifted ones that share a base.
    int32_t fixed_collisions;
    // The lifted keywords that hold the character once, one for each base;
    // no two of them ever share a hash value.
    int32_t* single_bases;
    int32_t single_count;
    uint8_t* single_based; // per hash value, 1 when it is such a base
    Multiple* multiples; // the lifted keywords that hold it more often
    int32_t multiple_count;

    int32_t failed_tries;
    int64_t tested_singles;
    bool values_counted;
    uint8_t* batch_hits; // per value, the hits of a batch of singles
    int32_t* value_hits; // per value, the hits of all single holders
};

#endif
