/*
 * Checks which paths may be written and when two names mean the same file. Add is asked once for
 * each output and refuses special entries as well as files already added; Clashes compares a file
 * to be read with the outputs added so far. Both log an error, and ClashFound remembers that a
 * clash was seen. The last test runs a whole build to show that a clash stops it before the
 * directory changes.
 */
#include "OutputGuard.h"

#include "StderrOf.h"
#include "TempDir.h"
#include "XmlResApp.h"
#include "base/FileFunctions.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Binding is what creates the entry in the file system, and the entry stays after the descriptor
// is closed.
bool MakeSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // A path that filled the array would leave no room for the final zero.
    if (fd < 0 || path.size() >= sizeof address.sun_path)
        return false;
    // copy adds no terminator; the zero-initialised address supplies it.
    path.copy(address.sun_path, path.size());
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

struct KindCase {
    const char* name; // made in the test's directory, as the entry to write
    // The text expected right after the quoted path, where {DIR} stands for the test's directory,
    // whose name is known only at run time.
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const KindCase& c)
{
    return out << c.name;
}

class OutputKind : public testing::TestWithParam<KindCase> {
protected:
    // Makes all the entries for each case. Link targets are relative and so resolve from the
    // directory that holds the link.
    void SetUp() override
    {
        std::filesystem::create_directory(dir / "dir");
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
        ASSERT_TRUE(MakeSocket(dir / "sock"));
        std::filesystem::create_symlink("fifo", dir / "to fifo");
        std::filesystem::create_symlink("to fifo", dir / "to link to fifo");
        // This link dangles until the next line closes the loop.
        std::filesystem::create_symlink("loop b", dir / "loop a");
        std::filesystem::create_symlink("loop a", dir / "loop b");
        std::filesystem::create_symlink(dir.path, dir / "to dir");
        // Making a device node usually needs special rights, so a failure is noted and only the
        // case that uses it is skipped.
        if (mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            devices = false;
    }

    TempDir dir;
    bool devices = true;
};

TEST_P(OutputKind, OnlyAPlainFileOrNothingMayBeWritten)
{
    if (std::string(GetParam().name) == "null" && !devices)
        GTEST_SKIP() << "no right to make a device node";
    OutputGuard guard;
    const std::string path = dir / GetParam().name;
    const std::string log = StderrOf([&] { EXPECT_FALSE(guard.Add("output file", path)); });
    std::string message = GetParam().message;
    // Replaces each {DIR}; 5 is the length of the mark. The directory's name does not contain the
    // mark, so the loop ends.
    for (size_t at; (at = message.find("{DIR}")) != std::string::npos;)
        message.replace(at, 5, dir.path);
    EXPECT_NE(log.find("Error: Can't write '" + path + "'" + message), std::string::npos) << log;
}

// A chain of links is reported by its final target, not by the next link. The empty name gives the
// directory's own path with a trailing slash.
INSTANTIATE_TEST_SUITE_P(Entries, OutputKind,
    testing::Values(KindCase { "dir", ": it is a directory" }, KindCase { "fifo", ": it is a FIFO" },
        KindCase { "sock", ": it is a socket" }, KindCase { "null", ": it is a character device" },
        KindCase { "to fifo", ": it leads to '{DIR}/fifo', a FIFO" },
        KindCase { "to link to fifo", ": it leads to '{DIR}/fifo', a FIFO" },
        KindCase { "to dir", ": it leads to '{DIR}', a directory" },
        KindCase { "loop a", " (error 40: Too many levels of symbolic links)" },
        KindCase { "", ": it is a directory" }));

// The three outputs end at old.h, old.cpp and new.cpp, so they do not clash, although two of these
// do not exist yet.
TEST(OutputGuard, PlainFilesMissingFilesAndLinksToThemAreAccepted)
{
    TempDir dir;
    dir.Write("old.cpp", "old");
    std::filesystem::create_symlink("old.cpp", dir / "link.cpp");
    std::filesystem::create_symlink("new.cpp", dir / "dangling.cpp");
    OutputGuard guard;
    EXPECT_EQ(StderrOf([&] {
        EXPECT_TRUE(guard.Add("output file", dir / "old.h"));
        EXPECT_TRUE(guard.Add("C++ header", dir / "link.cpp"));
        EXPECT_TRUE(guard.Add("string list file", dir / "dangling.cpp"));
    }),
        "");
    EXPECT_FALSE(guard.ClashFound());
}

// Covers a linked directory, a hard link and two spellings of a file that does not exist yet. The
// last kind has no identity on disk, so it can only be matched through its directory and name.
TEST(OutputGuard, OutputsAreComparedAsFilesNotAsNames)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_symlink("real", dir / "alias");
    dir.Write("real/x.h", "source");
    ASSERT_EQ(link((dir / "real/x.h").c_str(), (dir / "hard.h").c_str()), 0);

    struct Pair {
        std::string first, second;
    };
    for (const Pair& pair : { Pair { dir / "real/x.h", dir / "alias/x.h" }, Pair { dir / "real/x.h", dir / "hard.h" },
             Pair { dir / "real/new.h", dir / "alias/./new.h" },
             Pair { dir / "real/new.h", dir / "alias/../real/new.h" } }) {
        // A guard keeps what was added, so each pair needs a new one.
        OutputGuard guard;
        ASSERT_TRUE(guard.Add("output file", pair.first));
        const std::string log = StderrOf([&] { EXPECT_FALSE(guard.Add("C++ header", pair.second)) << pair.second; });
        EXPECT_NE(log.find("Error: The C++ header '" + pair.second + "' is the output file '" + pair.first + "'"),
            std::string::npos)
            << log;
        EXPECT_TRUE(guard.ClashFound());
    }

    // Equal file names in different directories are different outputs.
    OutputGuard apart;
    EXPECT_TRUE(apart.Add("output file", dir / "real/new.h"));
    EXPECT_TRUE(apart.Add("C++ header", dir / "new.h"));
}

TEST(OutputGuard, AFileThatIsReadIsNoOutput)
{
    TempDir dir;
    dir.Write("a.xrc", "<resource/>");
    // The same content as a.xrc, to show that content plays no part in the comparison.
    dir.Write("b.xrc", "<resource/>");
    std::filesystem::create_symlink("a.xrc", dir / "link.xrc");
    OutputGuard guard;
    ASSERT_TRUE(guard.Add("output file", dir / "link.xrc"));
    EXPECT_FALSE(guard.Clashes(dir / "b.xrc", "the input file 'b.xrc'"));
    EXPECT_FALSE(guard.Clashes(dir / "missing", "the input file 'missing'"));
    EXPECT_FALSE(guard.ClashFound());
    const std::string log = StderrOf([&] { EXPECT_TRUE(guard.Clashes(dir / "a.xrc", "the input file 'a.xrc'")); });
    EXPECT_NE(
        log.find("Error: The output file '" + dir / "link.xrc" + "' is the input file 'a.xrc'"), std::string::npos)
        << log;
    EXPECT_TRUE(guard.ClashFound());
}

// With the output itself called res.h, the header gets the same name. The build must fail with
// exit code 1, keep the old content and leave no work files.
TEST(OutputGuard, HeaderThatIsTheCppSourceEndsTheBuildBeforeAnythingIsMade)
{
    TempDir dir;
    const std::string oldCwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.path));
    dir.Write("res.h", "the C++ source");
    dir.Write("a.xrc", "<resource><object class=\"wxDialog\" name=\"D\"/></resource>");
    XmlResApp app;
    app.cppOutput = app.headerOutput = true;
    app.outputFile = wxGetCwd() + "/res.h";
    app.outputDir = wxGetCwd();
    app.functionName = "InitXmlResource";
    app.inputFiles = { "./a.xrc" };
    const std::string log = StderrOf([&] { app.BuildPackage(); });
    // Done before the checks and before TempDir removes the directory the process stands in.
    wxSetWorkingDirectory(oldCwd);
    EXPECT_EQ(app.exitCode, 1);
    EXPECT_EQ(dir.Names(), (std::vector<std::string> { "a.xrc", "res.h" }));
    EXPECT_EQ(dir.Read("res.h"), "the C++ source");
    EXPECT_NE(log.find("Error: The C++ header 'res.h' is the output file '" + app.outputFile + "'"), std::string::npos)
        << log;
}

} // namespace
