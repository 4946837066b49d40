#ifndef KWHASH_BOOL_ARRAY_H
#define KWHASH_BOOL_ARRAY_H

#include <cstdint>

// Collision marks, one per possible hash value. A mark is set when it equals
// the current generation, so advancing the generation clears them all at once.
class Bool_Array {
public:
    Bool_Array();
    ~Bool_Array();

    Bool_Array(const Bool_Array&) = delete;
    Bool_Array& operator=(const Bool_Array&) = delete;

    int open(unsigned long count);

    // Callers pass only values below the size given to open.
    int find(unsigned long hash_value)
    {
        if (storage_array[hash_value] == iteration_number)
            return 1;
        storage_array[hash_value] = iteration_number;
        return 0;
    }

    // Once per trial value: inline, so that only the wrap costs a call.
    void reset()
    {
        if (++iteration_number == 0)
            clear_after_wrap();
    }

private:
    void clear_after_wrap();

    std::uint32_t* storage_array;
    std::uint32_t iteration_number;
    std::uint32_t size;
};

#endif
