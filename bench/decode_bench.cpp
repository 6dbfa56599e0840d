// Decoding a large suite reply through the app's decoder, side by side in one run with:
// - the anchor: a bare zlib inflate plus a plain JSON parse into nlohmann's document;
// - the floor: the fastest inflate and parse Debian packages, knowing the text's size and building no
//   tree (ISA-L into a buffer of the right size, simdjson's DOM parse with a parser kept warm);
// - each step alone: inflating with zlib, ISA-L (and libdeflate, when installed), and parsing with
//   nlohmann, simdjson's DOM and the app's reading into Value.
// The last lines printed are "decode/baseline ratio: X.XX" (goal at most 0.75) and "decode/floor ratio:
// X.XX".

#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#ifdef QUILLORA_BENCH_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bench/RatioReporter.h"
#include "bench/SuiteReplyGenerator.h"
#include "core/ReplyDecoder.h"
#include "platform/foundation/ValueBuilder.h"
#include "platform/UsingPlatform.h"
#include "tools/wire/ReplyEncoding.h"

namespace {

const std::string& replyJson() {
    static const std::string json = SuiteReplyGenerator::json();
    return json;
}

const std::string& encodedReply() {
    static const std::string body = ReplyEncoding::encode(replyJson());
    return body;
}

// The compressed stream itself, ends back in place.
const std::string& zlibStream() {
    static const std::string stream = [] {
        std::string bytes = encodedReply();
        ReplyEncoding::exchangeEnds(bytes);
        return bytes;
    }();
    return stream;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encodedReply().size()));
}

// ISA-L in one call into a buffer the size of the text, as only a benchmark can know it.
bool isalInflate(std::string& out) {
    auto stream = std::make_unique<inflate_state>();
    isal_inflate_init(stream.get());
    stream->crc_flag = ISAL_ZLIB;
    stream->next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(zlibStream().data()));
    stream->avail_in = static_cast<std::uint32_t>(zlibStream().size());
    out.resize(replyJson().size());
    stream->next_out = reinterpret_cast<std::uint8_t*>(out.data());
    stream->avail_out = static_cast<std::uint32_t>(out.size());
    return isal_inflate(stream.get()) == ISAL_DECOMP_OK && stream->block_state == ISAL_BLOCK_FINISH;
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
    setBytes(state);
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
    setBytes(state);
}

void BM_Floor(benchmark::State& state) {
    simdjson::dom::parser parser;
    std::string text;
    text.reserve(replyJson().size() + simdjson::SIMDJSON_PADDING);
    for (auto _ : state) {
        simdjson::dom::element root;
        if (!isalInflate(text) || parser.parse(text.data(), text.size(), false).get(root)) {
            state.SkipWithError("the reply did not decode");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    setBytes(state);
}

void BM_InflateZlib(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<std::string> text = ReplyEncoding::decode(encodedReply());
        benchmark::DoNotOptimize(text);
    }
    setBytes(state);
}

void BM_InflateIsal(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        if (!isalInflate(text)) state.SkipWithError("the reply did not inflate");
        benchmark::DoNotOptimize(text);
    }
    setBytes(state);
}

#ifdef QUILLORA_BENCH_LIBDEFLATE
void BM_InflateLibdeflate(benchmark::State& state) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        std::string text(replyJson().size(), '\0');
        if (libdeflate_zlib_decompress(decompressor, zlibStream().data(), zlibStream().size(), text.data(), text.size(),
                                       nullptr) != LIBDEFLATE_SUCCESS)
            state.SkipWithError("the reply did not inflate");
        benchmark::DoNotOptimize(text);
    }
    libdeflate_free_decompressor(decompressor);
    setBytes(state);
}
BENCHMARK(BM_InflateLibdeflate)->Unit(benchmark::kMillisecond);
#endif

void BM_ParseNlohmann(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json reply = nlohmann::json::parse(replyJson());
        benchmark::DoNotOptimize(reply);
    }
    setBytes(state);
}

void BM_ParseSimdjsonDom(benchmark::State& state) {
    simdjson::dom::parser parser;
    const simdjson::padded_string text(replyJson());
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("the reply did not parse");
        benchmark::DoNotOptimize(root);
    }
    setBytes(state);
}

void BM_ParseIntoValue(benchmark::State& state) {
    std::string text = replyJson();
    text.reserve(text.size() + ValueBuilder::kPadding);
    for (auto _ : state) {
        Value reply = ValueBuilder::parseJson(text, text.capacity());
        if (!reply.isDictionary()) state.SkipWithError("the reply did not parse");
        benchmark::DoNotOptimize(reply);
    }
    setBytes(state);
}

BENCHMARK(BM_DecodeReplyData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInflateAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateIsal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSimdjsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseIntoValue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Every row reuses the memory it frees: otherwise glibc maps and unmaps the large buffers as its
    // thresholds move, and the fresh pages' faults (costly in a virtual machine) land on whichever row
    // the allocator happens to hand new mappings, several times its own figure.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::printf("suite reply: %zu bytes of JSON, %zu bytes encoded\n", replyJson().size(), encodedReply().size());
    zlibStream();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double decode = reporter.seconds("BM_DecodeReplyData");
    const double baseline = reporter.seconds("BM_BareInflateAndParse");
    const double floor = reporter.seconds("BM_Floor");
    if (decode <= 0 || baseline <= 0 || floor <= 0) {
        std::printf("decode/baseline ratio: n/a\n");
        return 1;
    }
    std::printf("decode/baseline ratio: %.2f\n", decode / baseline);
    std::printf("decode/floor ratio: %.2f\n", decode / floor);
    return 0;
}
