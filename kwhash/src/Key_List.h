#ifndef KWHASH_KEY_LIST_H
#define KWHASH_KEY_LIST_H

#include <cstdint>

#include "List_Node.h"
#include "Vectors.h"

// One group of keywords that share a hash value, as the lookup array
// encodes it: the group occupies the slots slot .. slot + count - 1.
struct Duplicate_Entry {
    int32_t hash_value;
    int32_t slot;
    int32_t count;
};

// The keyword list of a run and the texts read with it.
class Key_List {
public:
    Key_List();
    ~Key_List();

    Key_List(const Key_List&) = delete;
    Key_List& operator=(const Key_List&) = delete;

    // Reads the whole input from standard input; 0, or -1 on failure.
    int read_keys();
    void dump();
    int keyword_list_length();
    int max_key_length();

    // Orderings of the list, all through the one merge sort.
    void reorder();
    List_Node* sort();
    List_Node* string_sort();

    // Writes the generated code that follows the header comments; 0, or -1.
    int output();

    // Pieces that the search outputs share with the hashing modes.
    void output_min_max();
    void output_strcasecmp();
    void output_keylength_table();
    void output_keyword_table();

    // The whole output of the search modes (options B and b).
    int output_binary_search_function();
    int output_linear_search_function();

    static const char* const default_array_type;
    static const char* const default_return_type;
    static int field_width;
    static int determined_[Vectors::ALPHA_SIZE];

    List_Node* head;
    int32_t total_duplicates;
    const char* array_type;
    const char* return_type;
    const char* struct_tag;
    char* include_src;
    int32_t max_key_len;
    int32_t min_key_len;
    int32_t min_hash_value;
    int32_t max_hash_value;
    int32_t occurrence_sort;
    int32_t hash_sort;
    int32_t alpha_sort;
    int32_t has_trailing_code;
    int32_t list_length;
    int32_t total_keywords;

private:
    // Lines of the input read so far, for messages that name a line.
    int32_t lines_read;
    int next_char();

    List_Node* merge(List_Node* list_1, List_Node* list_2);
    List_Node* merge_sort(List_Node* list);
    void output_prologue();
    void output_length_and_keyword_tables();
    int output_array_tables();
    void search_output_head();
    void output_end();

    char* special_input(char terminator);
    char* save_include_src();
    int output_types();

    bool structure_mode() const;
    void output_constants(const char* format);
    void output_hash_function();
    int output_lookup_array();
    int count_duplicates(List_Node* link, const char* type);
    void update_lookup_array(int lookup_array[], int i1, int i2, Duplicate_Entry* dup_ptr, int value);
    void output_lookup_prologue();
    void output_lookup_function();
    void output_switch(int use_keyword_table);
    void output_switch_case(List_Node* group, const char* comparison, int use_keyword_table);
};

#endif
