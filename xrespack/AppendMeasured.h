#ifndef XRESPACK_APPENDMEASURED_H
#define XRESPACK_APPENDMEASURED_H

#include <cstddef>
#include <cstring>
#include <string>

// Appends to *text the pieces that forEachPiece(put) hands to put(piece,
// size). The pieces are measured in a first pass, so that a text of many
// megabytes is allocated once, at its final size plus roomAfter for what
// the caller appends next, and never copied while it grows.
template <class ForEachPiece>
void AppendMeasured(std::string* text, size_t roomAfter, ForEachPiece forEachPiece)
{
    size_t length = 0;
    forEachPiece([&length](const char*, size_t size) { length += size; });
    text->reserve(text->size() + length + roomAfter);
    const size_t start = text->size();
    text->resize(start + length);
    char* out = text->data() + start;
    forEachPiece([&out](const char* piece, size_t size) {
        std::memcpy(out, piece, size);
        out += size;
    });
}

#endif
