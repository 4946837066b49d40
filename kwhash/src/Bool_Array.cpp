/*
 * Allocates the collision marks and restarts them when the generation counter wraps. open has to
 * succeed before marks are looked up or cleared. Marks start at 0 and the generation at 1, so none
 * counts as set at first.
 */
#include "Bool_Array.h"
#include "Options.h"

#include <ace/Log_Msg.h>
#include <cerrno>
#include <new>

Bool_Array::Bool_Array()
    : storage_array(nullptr)
    , iteration_number(0)
    , size(0)
{
}

Bool_Array::~Bool_Array()
{
    if (option[DEBUGGING])
        ACE_DEBUG(
            (LM_DEBUG, "\ndumping boolean array information\nsize = %u\niteration number = %u\nend of array dump\n",
                size, iteration_number));
    delete[] storage_array;
}

int Bool_Array::open(unsigned long count)
{
    iteration_number = 1;
    size = static_cast<std::uint32_t>(count);
    storage_array = new (std::nothrow) std::uint32_t[count]();
    if (option[DEBUGGING])
        ACE_DEBUG((LM_DEBUG, "\nbool array size = %u, total bytes = %u\n", size, static_cast<unsigned>(4 * size)));
    if (storage_array == nullptr) {
        errno = ENOMEM;
        return -1;
    }
    return 0;
}

void Bool_Array::clear_after_wrap()
{
    if (option[DEBUGGING])
        ACE_DEBUG((LM_DEBUG, "(re-initializing bool_array)..."));
    // Generation 0 is skipped: it would equal the zeroed marks and make every hash value look
    // taken.
    iteration_number = 1;
    for (std::uint32_t i = 0; i < size; ++i)
        storage_array[i] = 0;
    if (option[DEBUGGING])
        ACE_DEBUG((LM_DEBUG, "done\n"));
}
