#ifndef XRESPACK_WORKFILEENCODER_H
#define XRESPACK_WORKFILEENCODER_H

#include <cstddef>
#include <string>
#include <string_view>

// Turns the bytes of one work file after another into the text that embeds
// them in a generated source. The bytes come in blocks of any size, and the
// text of the same bytes is the same however they are split, so a file of
// any size is encoded in the memory of one block.
class WorkFileEncoder {
public:
    virtual ~WorkFileEncoder() = default;

    // Starts the work file with this index, which holds size bytes; returns
    // the text that comes before its bytes.
    virtual std::string Begin(size_t index, unsigned long long size) = 0;
    // The text of the next count bytes, valid until the next call.
    virtual std::string_view Encode(const char* bytes, size_t count) = 0;
    // The text that comes after the file's last byte.
    virtual std::string End() = 0;

protected:
    // Room for at least size characters, kept for the next blocks.
    char* Room(size_t size);

private:
    std::string room;
};

#endif
