#ifndef XRESPACK_TESTS_UNIT_ENCODEINPIECES_H
#define XRESPACK_TESTS_UNIT_ENCODEINPIECES_H

#include "WorkFileEncoder.h"

#include <cstddef>
#include <string>
#include <vector>

// The whole text that the encoder makes of one work file's bytes, handed
// over in pieces that end at each of the ascending cuts and at the end.
inline std::string EncodeInPieces(
    WorkFileEncoder& encoder, size_t index, const std::string& bytes, const std::vector<size_t>& cuts = {})
{
    std::string text = encoder.Begin(index, bytes.size());
    size_t start = 0;
    for (size_t end : cuts) {
        text += encoder.Encode(bytes.data() + start, end - start);
        start = end;
    }
    text += encoder.Encode(bytes.data() + start, bytes.size() - start);
    return text + encoder.End();
}

#endif
