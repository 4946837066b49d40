#include "Iterator.h"

#include <climits>

namespace {
bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Saturates instead of overflowing: a number too long for an int is then
// simply out of range.
int read_number(char*& cursor)
{
    int value = 0;
    for (; is_digit(*cursor); ++cursor) {
        int digit = *cursor - '0';
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return value;
}
} // namespace

Iterator::Iterator(char* s, int lo, int hi, int word_end, int bad_val, int key_end)
    : cursor(s)
    , end_value(key_end)
    , last_char_value(word_end)
    , bad_value(bad_val)
    , upper_limit(hi)
    , lower_limit(lo)
{
}

int Iterator::operator()()
{
    // The range in progress is shared by every Iterator: lists are read one
    // at a time.
    static int size;
    static int curr_value;
    static int upper_bound;

    if (size) {
        if (++curr_value >= upper_bound)
            size = 0;
        return curr_value;
    }

    for (;;) {
        if (*cursor == '\0')
            return end_value;
        if (is_digit(*cursor))
            break;
        if (*cursor == '$') {
            ++cursor;
            return last_char_value;
        }
        if (*cursor != ',')
            return bad_value;
        if (*++cursor == '\0')
            return end_value;
    }

    curr_value = read_number(cursor);
    if (*cursor == '-') {
        ++cursor;
        size = 1;
        upper_bound = read_number(cursor);
        if (upper_bound <= curr_value || upper_bound > upper_limit) {
            size = 0; // no stale range for the next list
            return bad_value;
        }
    }
    if (curr_value < lower_limit || curr_value > upper_limit) {
        size = 0;
        return bad_value;
    }
    return curr_value;
}
