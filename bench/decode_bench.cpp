// Decoding a large suite reply through the app's decoder against a bare inflate plus a plain JSON
// parse of the same bytes. The last line printed is "decode/baseline ratio: X.XX".

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/RatioReporter.h"
#include "bench/SuiteReplyGenerator.h"
#include "core/ReplyDecoder.h"
#include "tools/wire/ReplyEncoding.h"

namespace {

const std::string& encodedReply() {
    static const std::string body = ReplyEncoding::encode(SuiteReplyGenerator::json());
    return body;
}

void BM_DecodeReplyData(benchmark::State& state) {
    const std::string& body = encodedReply();
    for (auto _ : state) {
        ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(body);
        if (!decoded.reply.isDictionary()) {
            state.SkipWithError("the reply did not decode");
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_BareInflateAndParse(benchmark::State& state) {
    const std::string& body = encodedReply();
    for (auto _ : state) {
        // The plainest correct inflate: fixed-size chunks appended to a string.
        std::optional<std::string> text = ReplyEncoding::decode(body);
        if (!text) {
            state.SkipWithError("the reply did not inflate");
            break;
        }
        nlohmann::json reply = nlohmann::json::parse(*text);
        benchmark::DoNotOptimize(reply);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

BENCHMARK(BM_DecodeReplyData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInflateAndParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string json = SuiteReplyGenerator::json();
    std::printf("suite reply: %zu bytes of JSON, %zu bytes encoded\n", json.size(), encodedReply().size());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double decode = reporter.seconds("BM_DecodeReplyData");
    const double baseline = reporter.seconds("BM_BareInflateAndParse");
    if (decode <= 0 || baseline <= 0) {
        std::printf("decode/baseline ratio: n/a\n");
        return 1;
    }
    std::printf("decode/baseline ratio: %.2f\n", decode / baseline);
    return 0;
}
