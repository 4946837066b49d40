/*
 * Checks that encoders turn work file bytes into the same source text however the bytes are cut
 * up, and that the application embeds whole work files through them. The first half calls the
 * encoders directly with cuts at every place and compares with the uncut text. The second half
 * puts a work file on disk, lets the application write it to a generated source file, and compares
 * that text, the log and the result. Expected text there comes from a C++ encoder given the bytes
 * in one piece, which relies on what the first half shows.
 */
#include "WorkFileEncoder.h"

#include "CppSourceWriter.h"
#include "EncodeInPieces.h"
#include "GeneratedFile.h"
#include "PythonSourceWriter.h"
#include "TempDir.h"
#include "XmlResApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>

namespace {

std::string RandomBytes(size_t count, const std::string& alphabet, unsigned seed)
{
    // A fixed seed gives std::mt19937 the same sequence in each run, so a failing split can be
    // repeated.
    std::mt19937 random(seed);
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        bytes += alphabet[random() % alphabet.size()];
    return bytes;
}

std::string ByteRange(int first, int last)
{
    // The counter is an int because an unsigned char could not go past 255, and a loop up to 255
    // would not end.
    std::string bytes;
    for (int byte = first; byte <= last; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

struct SplitCase {
    std::string name;
    std::function<std::unique_ptr<WorkFileEncoder>()> makeEncoder;
    std::string bytes;
};

// Lets a failure message show the case by its name in place of a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const SplitCase& c)
{
    return out << c.name;
}

class EncodedInPieces : public testing::TestWithParam<SplitCase> {
protected:
    // One encoder for every file, as a writer uses it: each file's text
    // starts afresh.
    std::unique_ptr<WorkFileEncoder> encoder = GetParam().makeEncoder();
    const std::string& bytes = GetParam().bytes;
    // Members are initialized in the order of declaration, so encoder and bytes must stay above
    // this one. It holds the text of the uncut bytes, which each split has to reproduce.
    const std::string whole = EncodeInPieces(*encoder, 7, bytes);
};

TEST_P(EncodedInPieces, EverySplitInTwoGivesTheSameText)
{
    // The cuts at 0 and at the full size are included on purpose: they leave one of the two pieces
    // empty, which must not add or lose text.
    for (size_t cut = 0; cut <= bytes.size(); ++cut)
        ASSERT_EQ(EncodeInPieces(*encoder, 7, bytes, { cut }), whole) << "split at " << cut;
}

TEST_P(EncodedInPieces, EveryBlockSizeGivesTheSameText)
{
    for (size_t block = 1; block <= bytes.size(); ++block) {
        std::vector<size_t> cuts;
        // For 300 bytes and blocks of 128 the cuts are 128 and 256, leaving a last piece of 44. A
        // block as large as the data gives no cut at all.
        for (size_t end = block; end < bytes.size(); end += block)
            cuts.push_back(end);
        ASSERT_EQ(EncodeInPieces(*encoder, 7, bytes, cuts), whole) << "blocks of " << block;
    }
}

std::unique_ptr<WorkFileEncoder> MakeCpp()
{
    return std::make_unique<CppArrayEncoder>();
}

std::unique_ptr<WorkFileEncoder> MakePython()
{
    return std::make_unique<PythonStringEncoder>();
}

// Around 300 bytes, so that pieces end at every column of several lines.
const std::string threeDigitValues = ByteRange(100, 255) + ByteRange(100, 255);
// Values of one, two and three digits follow each other at random, so the width of the text does
// not follow from the number of bytes.
const std::string mixedWidths = RandomBytes(300, ByteRange(0, 255), 1);
const std::string escapesAndLineFeeds = RandomBytes(300, "abcdefgh\n\"\\\r\xe4\x7f", 2);

// The last argument turns each case name into part of a test name. Such names may hold only
// letters, digits and underscores, and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Encoders, EncodedInPieces,
    testing::Values(SplitCase { "cpp_three_digit_values", MakeCpp, threeDigitValues },
        SplitCase { "cpp_mixed_widths", MakeCpp, mixedWidths },
        SplitCase { "cpp_one_digit_values", MakeCpp, std::string(300, '\x05') },
        SplitCase { "python_letters", MakePython, RandomBytes(300, "abcdefgh", 3) },
        SplitCase { "python_escapes_and_line_feeds", MakePython, escapesAndLineFeeds },
        SplitCase { "python_all_bytes", MakePython, mixedWidths }),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Hands the bytes on to the C++ encoder and changes the work file while its
// first block is encoded, as another process might.
class ChangingFileEncoder : public CppArrayEncoder {
public:
    explicit ChangingFileEncoder(std::function<void()> change)
        : change(std::move(change))
    {
    }

    std::string_view Encode(const char* bytes, size_t count) override
    {
        if (change) {
            change();
            // Cleared so that the change happens once. Later blocks are encoded from the file as
            // it was left by that change.
            change = nullptr;
        }
        return CppArrayEncoder::Encode(bytes, count);
    }

private:
    std::function<void()> change;
};

// Each test puts a work file into the directory, or something else in its place. Run then embeds
// it and leaves the log and the result in the members for the checks.
class EncodedWorkFiles : public testing::Test {
protected:
    // Several blocks of reading, ending in a part block.
    const std::string bytes = RandomBytes(4 * 1024 * 1024 + 13, ByteRange(0, 255), 4);
    const std::string workFile = "resource.cpp$data.bin";

    // The work file is passed by its bare name, so the application has to know the directory it
    // lies in.
    void SetUp() override { app.outputDir = dir.path; }

    // The text written for the work file, and what was logged.
    std::string Run(WorkFileEncoder& encoder)
    {
        GeneratedFile file(dir / "resource.cpp");
        testing::internal::CaptureStderr();
        readInFull = app.WriteEncodedWorkFiles(file, { workFile }, encoder);
        log = testing::internal::GetCapturedStderr();
        // Closed before the text is read back, so that nothing still held by the file object is
        // missed.
        EXPECT_TRUE(file.Close());
        return dir.Read("resource.cpp");
    }

    std::string Expected(const std::string& embedded) const
    {
        CppArrayEncoder encoder;
        return EncodeInPieces(encoder, 0, embedded);
    }

    TempDir dir;
    XmlResApp app;
    std::string log;
    bool readInFull = false;
};

TEST_F(EncodedWorkFiles, ReadsTheWholeFileInBlocks)
{
    dir.Write(workFile, bytes);
    CppArrayEncoder encoder;
    EXPECT_EQ(Run(encoder), Expected(bytes));
    EXPECT_EQ(log, "");
    EXPECT_TRUE(readInFull);
}

TEST_F(EncodedWorkFiles, FileThatGrowsWhileReadIsAReadFailure)
{
    dir.Write(workFile, bytes);
    ChangingFileEncoder encoder([this] { std::ofstream(dir / workFile, std::ios::app) << "more"; });
    // Only the bytes of the size declared are embedded.
    EXPECT_EQ(Run(encoder), Expected(bytes));
    EXPECT_NE(log.find("Error: Read error on file '" + dir / workFile + "'"), std::string::npos) << log;
    EXPECT_FALSE(readInFull);
}

TEST_F(EncodedWorkFiles, FileThatShrinksWhileReadIsAReadFailure)
{
    dir.Write(workFile, bytes);
    // The first block has already been read when this runs, so some values are written before
    // reading comes up short.
    ChangingFileEncoder encoder([this] { std::filesystem::resize_file(dir / workFile, 10); });
    std::string text = Run(encoder);
    EXPECT_NE(log.find("Error: Read error on file '" + dir / workFile + "'"), std::string::npos) << log;
    EXPECT_FALSE(readInFull);
    // The size as it was when the file was opened, and only values that were read.
    const std::string expected = Expected(bytes);
    // The text ends with what End() returns, and this is where that closing part starts. All
    // before it must be a true beginning of the full text.
    const size_t end = text.size() - encoder.End().size();
    EXPECT_LT(end, expected.size());
    EXPECT_EQ(text.substr(0, end), expected.substr(0, end));
    EXPECT_EQ(text.substr(end), encoder.End());
    // The next character in the full text shows that the cut lies between two values. Had 123 been
    // cut to 12, the character here would be 3.
    EXPECT_EQ(expected[end], ',') << "a value cut short";
}

TEST_F(EncodedWorkFiles, WorkFileThatCannotBeReadEmbedsNothing)
{
    const std::string path = dir / workFile;
    // The order matters: the first case needs the path to be free, and the second then puts a
    // directory there.
    const std::pair<std::function<void()>, std::string> cases[] = {
        { [] {}, "Error: can't open file '" + path + "'" },
        { [&path] { std::filesystem::create_directory(path); }, "Error: File '" + path + "' is not a plain file" },
    };
    for (const auto& [make, message] : cases) {
        make();
        CppArrayEncoder encoder;
        // The array is still written, with no bytes in it, so the generated source keeps its form
        // after the failure.
        EXPECT_EQ(Run(encoder), Expected(""));
        EXPECT_NE(log.find(message), std::string::npos) << log;
        EXPECT_FALSE(readInFull);
    }
}

} // namespace
