#ifndef KWHASH_ITERATOR_H
#define KWHASH_ITERATOR_H

// Reads a key-position list such as "1,2,4-6,$" one value at a time.
class Iterator {
public:
    Iterator(char* s, int lo, int hi, int word_end, int bad_val, int key_end);

    // The next position, word_end for '$', key_end when the text is used up,
    // bad_val for an item that breaks the grammar or the bounds.
    int operator()();

private:
    char* cursor;
    int end_value;
    int last_char_value;
    int bad_value;
    int upper_limit;
    int lower_limit;
};

#endif
