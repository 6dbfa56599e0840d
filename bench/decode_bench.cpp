// Decoding two large suite replies (one with long texts, one shaped as the sample service sends them, see
// the Reply below; the benchmarks' argument picks it) through the app's decoder, side by side in one run
// with:
// - the anchor: a bare zlib inflate plus a plain JSON parse into nlohmann's document;
// - the floor: the fastest inflate and parse Debian packages, knowing the text's size and building no
//   tree (ISA-L into a buffer of the right size, simdjson's DOM parse with a parser kept warm);
// - each step alone: inflating with zlib, ISA-L (and libdeflate, when installed), and parsing with
//   nlohmann, simdjson's DOM and the app's reading into Value.
// The last lines printed are, for each reply, "decode/baseline ratio: X.XX" (goal at most 0.75) and
// "decode/floor ratio: X.XX" (goal at most 4).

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

// The replies measured, by the benchmark's argument: the generated suite with long texts (about 125
// bytes a JSON value), where building the tree is cheap beside reading the text, and the suite shaped
// as the sample service sends it (short texts, about 19 bytes a value), where the tree costs most.
struct Reply {
    const char* name;
    std::string json;
    std::string body;    // as the service sends it
    std::string stream;  // the compressed stream itself, ends back in place

    explicit Reply(const char* name, std::string text)
        : name(name), json(std::move(text)), body(ReplyEncoding::encode(json)), stream(body) {
        ReplyEncoding::exchangeEnds(stream);
    }
};

enum ReplyKind : std::int64_t { kLongTexts = 0, kSuiteShaped = 1 };

const Reply& reply(std::int64_t kind) {
    static const Reply longTexts("long texts", SuiteReplyGenerator::json());
    static const Reply suiteShaped("suite-shaped", suiteShapedReplyJson());
    return kind == kSuiteShaped ? suiteShaped : longTexts;
}

const Reply& reply(const benchmark::State& state) { return reply(state.range(0)); }
const std::string& replyJson(const benchmark::State& state) { return reply(state).json; }
const std::string& encodedReply(const benchmark::State& state) { return reply(state).body; }

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encodedReply(state).size()));
}

// ISA-L in one call into a buffer the size of the text, as only a benchmark can know it.
bool isalInflate(const Reply& reply, std::string& out) {
    auto stream = std::make_unique<inflate_state>();
    isal_inflate_init(stream.get());
    stream->crc_flag = ISAL_ZLIB;
    stream->next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(reply.stream.data()));
    stream->avail_in = static_cast<std::uint32_t>(reply.stream.size());
    out.resize(reply.json.size());
    stream->next_out = reinterpret_cast<std::uint8_t*>(out.data());
    stream->avail_out = static_cast<std::uint32_t>(out.size());
    return isal_inflate(stream.get()) == ISAL_DECOMP_OK && stream->block_state == ISAL_BLOCK_FINISH;
}

void BM_DecodeReplyData(benchmark::State& state) {
    const std::string& body = encodedReply(state);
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
    const std::string& body = encodedReply(state);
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
    text.reserve(replyJson(state).size() + simdjson::SIMDJSON_PADDING);
    for (auto _ : state) {
        simdjson::dom::element root;
        if (!isalInflate(reply(state), text) || parser.parse(text.data(), text.size(), false).get(root)) {
            state.SkipWithError("the reply did not decode");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    setBytes(state);
}

void BM_InflateZlib(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<std::string> text = ReplyEncoding::decode(encodedReply(state));
        benchmark::DoNotOptimize(text);
    }
    setBytes(state);
}

void BM_InflateIsal(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        if (!isalInflate(reply(state), text)) state.SkipWithError("the reply did not inflate");
        benchmark::DoNotOptimize(text);
    }
    setBytes(state);
}

#ifdef QUILLORA_BENCH_LIBDEFLATE
void BM_InflateLibdeflate(benchmark::State& state) {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        std::string text(replyJson(state).size(), '\0');
        if (libdeflate_zlib_decompress(decompressor, reply(state).stream.data(), reply(state).stream.size(),
                                       text.data(), text.size(), nullptr) != LIBDEFLATE_SUCCESS)
            state.SkipWithError("the reply did not inflate");
        benchmark::DoNotOptimize(text);
    }
    libdeflate_free_decompressor(decompressor);
    setBytes(state);
}
BENCHMARK(BM_InflateLibdeflate)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
#endif

void BM_ParseNlohmann(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json reply = nlohmann::json::parse(replyJson(state));
        benchmark::DoNotOptimize(reply);
    }
    setBytes(state);
}

void BM_ParseSimdjsonDom(benchmark::State& state) {
    simdjson::dom::parser parser;
    const simdjson::padded_string text(replyJson(state));
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) state.SkipWithError("the reply did not parse");
        benchmark::DoNotOptimize(root);
    }
    setBytes(state);
}

void BM_ParseIntoValue(benchmark::State& state) {
    std::string text = replyJson(state);
    text.reserve(text.size() + ValueBuilder::kPadding);
    for (auto _ : state) {
        Value reply = ValueBuilder::parseJson(text, text.capacity());
        if (!reply.isDictionary()) state.SkipWithError("the reply did not parse");
        benchmark::DoNotOptimize(reply);
    }
    setBytes(state);
}

BENCHMARK(BM_DecodeReplyData)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_BareInflateAndParse)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_InflateIsal)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_ParseNlohmann)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_ParseSimdjsonDom)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);
BENCHMARK(BM_ParseIntoValue)->Unit(benchmark::kMillisecond)->Arg(kLongTexts)->Arg(kSuiteShaped);

}  // namespace

int main(int argc, char** argv) {
    // Every row reuses the memory it frees: otherwise glibc maps and unmaps the large buffers as its
    // thresholds move, and the fresh pages' faults (costly in a virtual machine) land on whichever row
    // the allocator happens to hand new mappings, several times its own figure.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    for (const std::int64_t kind : {kLongTexts, kSuiteShaped})
        std::printf("%s reply: %zu bytes of JSON, %zu bytes encoded\n", reply(kind).name, reply(kind).json.size(),
                    reply(kind).body.size());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool measured = true;
    for (const std::int64_t kind : {kLongTexts, kSuiteShaped}) {
        const std::string row = "/" + std::to_string(kind);
        const double decode = reporter.seconds("BM_DecodeReplyData" + row);
        const double baseline = reporter.seconds("BM_BareInflateAndParse" + row);
        const double floor = reporter.seconds("BM_Floor" + row);
        if (decode <= 0 || baseline <= 0 || floor <= 0) {
            std::printf("%s reply: decode/baseline ratio: n/a\n", reply(kind).name);
            measured = false;
            continue;
        }
        std::printf("%s reply: decode/baseline ratio: %.2f\n", reply(kind).name, decode / baseline);
        std::printf("%s reply: decode/floor ratio: %.2f\n", reply(kind).name, decode / floor);
    }
    return measured ? 0 : 1;
}
