// Parsing hostile rich-text markup (server text reaches the parser through the question layout): each
// pattern repeated to 16 KB and to 256 KB. Parsing is linear in the input when the larger takes about 16
// times as long; the last lines printed are "PATTERN: 256 KB / 16 KB = X.X".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/text/RichTextMarkup.h"
#include "platform/UsingPlatform.h"

namespace {

struct Pattern {
    const char* name;
    std::string (*make)(std::size_t bytes);
};

std::string repeated(const std::string& unit, std::size_t bytes) {
    std::string text;
    while (text.size() + unit.size() <= bytes) text += unit;
    return text;
}

// Half the input opens elements, the other half works against the open ones.
std::string halves(const std::string& opening, const std::string& rest, std::size_t bytes) {
    return repeated(opening, bytes / 2) + repeated(rest, bytes / 2);
}

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = {
        {"unclosed tags \"<a \"", [](std::size_t n) { return repeated("<a ", n); }},
        {"unclosed quotes \"<a href='\"", [](std::size_t n) { return repeated("<a href='", n); }},
        {"ampersands \"&\"", [](std::size_t n) { return repeated("&", n); }},
        {"declarations \"<!\"", [](std::size_t n) { return repeated("<!", n); }},
        {"quoted \">\" \"<a x='>' \"", [](std::size_t n) { return repeated("<a x='>' ", n); }},
        {"closers of nothing open", [](std::size_t n) { return halves("<b>", "</u>", n); }},
        {"paragraphs in deep nesting", [](std::size_t n) { return halves("<b>", "<p>x", n); }},
        {"runs inside a long link",
         [](std::size_t n) { return "<a href='" + std::string(n / 2, 'u') + "'>" + repeated("<b>x</b>y", n / 2); }},
    };
    return all;
}

constexpr std::size_t kSmall = 16 * 1024;
constexpr std::size_t kLarge = 256 * 1024;

void parse(benchmark::State& state, const std::string& markup) {
    for (auto _ : state) {
        RichText rich = RichTextMarkup::parse(markup);
        benchmark::DoNotOptimize(rich);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.size()));
}

std::string benchmarkName(const Pattern& pattern, std::size_t bytes) {
    return std::string("parse ") + pattern.name + " " + std::to_string(bytes / 1024) + " KB";
}

}  // namespace

int main(int argc, char** argv) {
    // Parsing 256 KB of nested tags builds tens of megabytes of runs and open elements. Kept by malloc
    // between iterations, so the figures are the parser's and not the kernel's cost of handing every
    // iteration fresh pages (which on a busy machine makes the larger input look tens of times slower).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);

    for (const Pattern& pattern : patterns())
        for (std::size_t bytes : {kSmall, kLarge})
            benchmark::RegisterBenchmark(benchmarkName(pattern, bytes).c_str(), parse, pattern.make(bytes))
                ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const Pattern& pattern : patterns()) {
        const double small = reporter.seconds(benchmarkName(pattern, kSmall));
        const double large = reporter.seconds(benchmarkName(pattern, kLarge));
        if (small > 0 && large > 0) std::printf("%s: 256 KB / 16 KB = %.1f\n", pattern.name, large / small);
    }
    return 0;
}
