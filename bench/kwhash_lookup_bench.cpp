// Lookup cost of the code that kwhash generates, against the standard
// library's hash set and binary search over the same keywords, with a query
// stream of 50% keywords and 50% near misses.
//
//   kwhash_lookup_bench WORKDIR [benchmark options]
//
// WORKDIR holds ids<N>.kw and queries<N>.txt for every N of KWHASH_SIZES;
// the generated lookups are linked in under the names of forms.h.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>

#include "forms.h"

namespace {
using Lookup = std::function<bool(const std::string&)>;

// Input for one table size. The queries are stored without their tags, and expected_hits is the
// number of lookups that have to succeed in one pass over them.
struct Keyword_Set {
    std::vector<std::string> keywords;
    std::vector<std::string> queries;
    std::size_t expected_hits = 0;
};

// An unreadable file throws, which main turns into status 1; an empty file gives an empty vector.
std::vector<std::string> read_lines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

Keyword_Set load(const std::string& dir, int size)
{
    Keyword_Set set;
    set.keywords = read_lines(dir + "/ids" + std::to_string(size) + ".kw");
    std::vector<std::string> tagged = read_lines(dir + "/queries" + std::to_string(size) + ".txt");
    for (const std::string& line : tagged) {
        // "+ word" for a keyword, "- word" for a miss.
        set.expected_hits += line[0] == '+';
        // The word starts after the tag and the blank: "+ while" raises expected_hits by one and
        // queues "while". A line shorter than two characters makes substr throw.
        set.queries.push_back(line.substr(2));
    }
    return set;
}

// Makes one untimed pass first, so that a lookup with the wrong number of hits is reported as an
// error instead of getting a time.
void run_lookups(benchmark::State& state, const Keyword_Set& set, const Lookup& lookup)
{
    std::size_t hits = 0;
    for (const std::string& q : set.queries)
        hits += lookup(q);
    if (hits != set.expected_hits) {
        state.SkipWithError("wrong number of keywords found");
        return;
    }
    // One benchmark iteration is a pass over the whole query stream; DoNotOptimize keeps the
    // unused results from being optimized away.
    for (auto _ : state)
        for (const std::string& q : set.queries)
            benchmark::DoNotOptimize(lookup(q));
    // The rate is the value times iterations over elapsed time, then inverted: 1000 queries taking
    // 5 us a pass give 1000e-9 / 5e-6 = 0.2, shown as 5.
    state.counters["ns_per_lookup"]
        = benchmark::Counter(static_cast<double>(set.queries.size()) * 1e-9, // inverted: ns per lookup
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Adapts a generated function that takes pointer and length and returns null on a miss. The binary
// search form takes no length, so KWHASH_REGISTER wraps it itself.
template <class Generated> Lookup with_length(Generated f)
{
    return [f](const std::string& q) { return f(q.c_str(), static_cast<unsigned int>(q.size())) != nullptr; };
}

void register_set(const std::string& dir, int size, const std::vector<std::pair<std::string, Lookup>>& generated)
{
    // Shared ownership, because the benchmarks run after this function has returned. The views in
    // hash_set and sorted point into set->keywords, which must therefore stay unchanged; each
    // registered benchmark holds on to set.
    auto set = std::make_shared<Keyword_Set>(load(dir, size));
    auto hash_set = std::make_shared<std::unordered_set<std::string_view>>(set->keywords.begin(), set->keywords.end());
    auto sorted = std::make_shared<std::vector<std::string_view>>(set->keywords.begin(), set->keywords.end());
    std::sort(sorted->begin(), sorted->end());

    std::vector<std::pair<std::string, Lookup>> all = generated;
    all.emplace_back("unordered_set", [hash_set](const std::string& q) { return hash_set->count(q) != 0; });
    all.emplace_back("std_binary_search", [sorted](const std::string& q) {
        return std::binary_search(sorted->begin(), sorted->end(), std::string_view(q));
    });
    for (const auto& entry : all)
        benchmark::RegisterBenchmark((entry.first + "/" + std::to_string(size)).c_str(),
            [set, lookup = entry.second](benchmark::State& state) { run_lookups(state, *set, lookup); });
}
} // namespace

// Expects argv in the scope where it is expanded, and N as a plain number, since it is pasted into
// the function names.
#define KWHASH_REGISTER(N)                                                                                             \
    register_set(argv[1], N,                                                                                           \
        { { "kwhash_array", with_length(lookup_array_##N) }, { "kwhash_switch", with_length(lookup_switch_##N) },      \
            { "kwhash_binary_search",                                                                                  \
                Lookup([](const std::string& q) { return lookup_bsearch_##N(q.c_str()) != nullptr; }) } });

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " WORKDIR [benchmark options]\n";
        return 2;
    }
    try {
        KWHASH_SIZES(KWHASH_REGISTER)
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // Drops WORKDIR from what the library parses: {prog, dir, --opt} becomes {prog, --opt} with a
    // count of 2. The registrations above read argv[1], so this has to follow them.
    argv[1] = argv[0];
    int bench_argc = argc - 1;
    benchmark::Initialize(&bench_argc, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
