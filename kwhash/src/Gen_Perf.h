#ifndef KWHASH_GEN_PERF_H
#define KWHASH_GEN_PERF_H

#include "Bool_Array.h"
#include "Key_List.h"
#include "Trial_Board.h"

// Carries one run from the parsed options to the generated code: reads the
// keywords, searches associated values that make their hash values distinct
// (or numbers them for the search modes) and has the code written.
class Gen_Perf {
public:
    Gen_Perf();
    ~Gen_Perf();

    Gen_Perf(const Gen_Perf&) = delete;
    Gen_Perf& operator=(const Gen_Perf&) = delete;

    // 0 on success, 1 on failure: the exit status.
    int run();

    // Hash value of a keyword under the present associated values; also
    // stored in the keyword.
    static int hash(List_Node* key_node);

    // Characters in which two sorted key signatures differ, each once;
    // returns the length written to set_3.
    static int compute_disjoint_union(const char* set_1, const char* set_2, char* set_3);

    // Orders the characters by ascending occurrence, rarest first.
    static void sort_set(char* union_set, int len);

private:
    int open();
    int compute_perfect_hash();
    int change(List_Node* prior, List_Node* curr);
    int affects_prev(char c, List_Node* curr);
    int tries_per_character();
    void number_in_string_order();

    int hash_bound;
    int collision_allowance;
    int keyword_number;
    char* union_set;
    Key_List key_list;
    Bool_Array collision_marks;
    Trial_Board trial_board;
};

#endif
