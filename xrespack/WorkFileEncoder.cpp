#include "WorkFileEncoder.h"

#include "GeneratedFile.h"
#include "XmlResApp.h"
#include "base/wxFFile.h"
#include "base/wxLog.h"

#include <algorithm>
#include <vector>

namespace {

// Large enough that reading and writing take few calls, small enough that
// the memory of a build does not depend on the size of its files.
const size_t blockSize = 256 * 1024;

// Hands the size bytes of an open work file to the encoder, block by block,
// and its text to the output. False, and logged, when reading fails or the
// file does not hold exactly size bytes (it changed while it was read).
// Reading stops early when the output fails, which its Close reports.
bool EncodeWorkFile(
    wxFFile& input, unsigned long long size, std::vector<char>& block, WorkFileEncoder& encoder, GeneratedFile& output)
{
    unsigned long long left = size;
    while (left > 0 && output.IsOk()) {
        const size_t wanted = static_cast<size_t>(std::min<unsigned long long>(left, block.size()));
        const size_t count = input.Read(block.data(), wanted);
        if (count == 0)
            break;
        const std::string_view text = encoder.Encode(block.data(), count);
        output.Write(text.data(), text.size());
        left -= count;
    }
    if (!output.IsOk())
        return true;
    char more;
    if (left == 0 && input.Read(&more, 1) == 0 && !input.Error())
        return true;
    // A failed read has been logged with its reason already.
    if (!input.Error())
        wxLogError("Read error on file '" + input.GetName() + "'");
    return false;
}

} // namespace

char* WorkFileEncoder::Room(size_t size)
{
    if (room.size() < size)
        room.resize(size);
    return room.data();
}

bool XmlResApp::WriteEncodedWorkFiles(
    GeneratedFile& file, const std::vector<std::string>& workFiles, WorkFileEncoder& encoder)
{
    bool readInFull = true;
    std::vector<char> block(blockSize);
    for (size_t i = 0; i < workFiles.size() && file.IsOk(); ++i) {
        // The size goes before the bytes, so it is the one the file has when opened.
        wxFFile input;
        const long long size = input.Open(WorkFilePath(workFiles[i]), "rb") ? input.Length() : -1;
        if (input.IsOpened() && size < 0)
            wxLogError("File '" + input.GetName() + "' is not a plain file");
        file.Write(encoder.Begin(i, size < 0 ? 0 : static_cast<unsigned long long>(size)));
        if (size < 0 || !EncodeWorkFile(input, static_cast<unsigned long long>(size), block, encoder, file))
            readInFull = false;
        file.Write(encoder.End());
    }
    return readInFull;
}
