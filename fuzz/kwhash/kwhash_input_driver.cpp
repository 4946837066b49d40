// Runs kwhash once on one fuzz input file: the first line holds the command
// line (words separated by blanks or tabs), the rest is the keyword file, fed
// on standard input. One process per input: kwhash keeps its options, tables
// and log in process-global state and may end the process with exit().
//   kwhash_afl FILE
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int kwhash_main(int argc, char* argv[]);

namespace {
// More words than this only repeat options; kwhash parses them all alike.
const std::size_t max_words = 64;

std::vector<std::string> split_words(const std::string& line)
{
    std::vector<std::string> words { "kwhash" };
    std::size_t start = 0;
    while (words.size() <= max_words) {
        start = line.find_first_not_of(" \t", start);
        if (start == std::string::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end;
    }
    return words;
}

// A memory file rather than a pipe: the keyword text may exceed the pipe's
// buffer and kwhash may stop reading early.
bool feed_standard_input(const std::string& text)
{
    int fd = memfd_create("keywords", 0);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return lseek(fd, 0, SEEK_SET) == 0 && dup2(fd, 0) == 0 && close(fd) == 0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FUZZ_INPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        return 2;

    std::size_t newline = data.find('\n');
    std::string command_line = data.substr(0, newline);
    std::string keywords = newline == std::string::npos ? std::string() : data.substr(newline + 1);
    if (!feed_standard_input(keywords)) {
        std::perror("kwhash_afl: standard input");
        return 2;
    }

    std::vector<std::string> words = split_words(command_line);
    std::vector<char*> args;
    for (std::string& w : words)
        args.push_back(&w[0]);
    args.push_back(nullptr);
    return kwhash_main(static_cast<int>(words.size()), args.data());
}
