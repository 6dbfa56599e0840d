// How much memory a reply takes on its way through the API client: the process's peak resident size
// while the reply arrives, is decoded and reaches its block, above what the process held just before.
// Three replies: a bomb that inflates to 256 MiB (past the cap, so it does not decode); the same bomb in
// the HTTP content encoding (gzip), sent by a loopback server through the app's HTTP client, which
// inflates it on the way; and a 48 MiB reply (a suite reply of 20 questions with a list of zeros spaced
// out by white space, so its parsed tree stays small and the figure is what decoding itself costs).
// Then the tree itself: a suite reply with short texts decoded by the app's decoder and by zlib with
// nlohmann's document.
// Each runs in a child process of its own, whose peak starts at what it inherited.
// Measure on a Release build without sanitizers.

#include <nlohmann/json.hpp>
#include <malloc.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bench/ProcessStatus.h"
#include "bench/SuiteReplyGenerator.h"
#include "core/ApiClient.h"
#include "core/AppUtils.h"
#include "core/ReplyDecoder.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpSender.h"
#include "platform/net/ReplyDelivery.h"
#include "platform/UsingPlatform.h"
#include "tests/support/fixture/DeflateChunk.h"
#include "tests/support/fixture/GzipBomb.h"
#include "tests/support/fixture/TestServer.h"
#include "tools/wire/ReplyEncoding.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1024} * 1024;

// A reply body as the service sends it: `prefix`, `unit` `count` times, then `suffix`, deflated piece by
// piece (the plain text is never held whole) and its ends exchanged.
std::string encodedBody(const std::string& prefix, const std::string& unit, std::size_t count,
                        const std::string& suffix) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string body;
    auto pump = [&](const std::string& data, int flush) { body += deflateChunk(stream, data, flush); };
    pump(prefix, Z_NO_FLUSH);
    for (std::size_t i = 0; i < count; ++i) pump(unit, Z_NO_FLUSH);
    pump(suffix, Z_FINISH);
    deflateEnd(&stream);
    ReplyEncoding::exchangeEnds(body);
    return body;
}

// Answers the one request it is sent with `body`, as every sender does.
class CannedSender : public HttpSender {
public:
    explicit CannedSender(std::string body) : body_(std::move(body)) {}
    void send(HttpRequest request, Completed completed, Failed failed) override {
        HttpResponse response;
        response.statusCode = 200;
        response.body = std::move(body_);
        ReplyDelivery::answer(RunLoop::main(), request, std::move(response), std::move(completed), std::move(failed));
    }

private:
    std::string body_;
};

// What a case sends through, made in its child before the starting figure is taken.
struct Sending {
    std::shared_ptr<HttpSender> sender;
    std::string url = "http://127.0.0.1/bench";
    std::shared_ptr<void> server;  // what answers, when something does
};

void measure(const char* what, const std::function<Sending()>& setUp, std::size_t inflatedSize, double targetMiB) {
    inChildProcess([&] {
        const Sending sending = setUp();
        const std::size_t before = statusBytes("VmRSS");
        ApiClient client(*sending.sender);
        bool decoded = false;
        std::size_t textBytes = 0;
        std::string failure;
        client.post(
            sending.url, Value::dictionary(), nullptr,
            [&](const ApiReply& reply) {
                decoded = reply.reply.isDictionary();
                textBytes = reply.text.size();
            },
            [&](const HttpError& error) { failure = error.message; });
        RunLoop::main().runUntilIdle(600);
        const double peakMiB = static_cast<double>(statusBytes("VmHWM") - before) / kMiB;
        const std::string outcome = !failure.empty() ? "failed (" + failure + ")" : decoded ? "decoded" : "no reply";
        std::printf(
            "%s (%.1f MiB inflated): %s, %zu bytes of text; peak %.1f MiB above the launch (target at most %.1f)\n",
            what, static_cast<double>(inflatedSize) / kMiB, outcome.c_str(), textBytes, peakMiB, targetMiB);
    });
}

// A body handed over as it stands, without a server.
std::function<Sending()> canned(std::string body) {
    return [body = std::move(body)] {
        Sending sending;
        sending.sender = std::make_shared<CannedSender>(body);
        return sending;
    };
}

// The HTTP client fetching a body in gzip content encoding that inflates to `inflatedSize` zeros.
std::function<Sending()> gzipOverHttp(std::size_t inflatedSize) {
    return [inflatedSize] {
        auto server = std::make_shared<TestServer>();
        const GzipBomb bomb(inflatedSize);
        bomb.serve(server->handlers(), "/bench", "application/octet-stream");
        server->start();
        return Sending{std::make_shared<HttpClient>(), server->url("/bench"), server};
    };
}

// The peak a suite reply's tree adds, decoded by the app's decoder and by the anchor (zlib into a string,
// then nlohmann's document), each in a child process of its own from the same encoded body.
void measureTree(const char* what, const std::string& body) {
    const auto peakOf = [&](const std::function<void()>& decode) {
        // What making the body freed goes back to the system first, so the decode takes fresh pages as in
        // a fresh process rather than reusing what is resident.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const std::size_t before = statusBytes("VmRSS");
        decode();
        return statusBytes("VmHWM") - before;
    };
    inChildProcess([&] {
        const std::size_t app = peakOf([&] {
            const ReplyDecoder::Decoded decoded = ReplyDecoder::decodeReplyData(body);
            if (!decoded.reply.isDictionary()) std::printf("%s: did not decode\n", what);
        });
        std::printf("%s: the app's decoder (ISA-L, simdjson into Value): peak %.1f MiB\n", what,
                    static_cast<double>(app) / kMiB);
    });
    inChildProcess([&] {
        const std::size_t anchor = peakOf([&] {
            const std::optional<std::string> text = ReplyEncoding::decode(body);
            const nlohmann::json document = nlohmann::json::parse(text.value_or("null"));
            if (!document.is_object()) std::printf("%s: did not decode\n", what);
        });
        std::printf("%s: zlib and nlohmann's document: peak %.1f MiB\n", what, static_cast<double>(anchor) / kMiB);
    });
}

}  // namespace

int main() {
    // The client identifier lives in the app home: a folder of the benchmark's own.
    std::string home = (std::filesystem::temp_directory_path() / "quillora-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    AppPaths::setHome(home);
    AppUtils::getUUID();

    const double cap = static_cast<double>(ReplyDecoder::maximumReplyBytes()) / kMiB;
    std::printf("the launch: %.1f MiB resident; the cap: %.0f MiB\n", static_cast<double>(statusBytes("VmRSS")) / kMiB,
                cap);

    const std::size_t bombSize = 256 * kMiB;
    measure("a bomb", canned(encodedBody("", std::string(kMiB, '\0'), bombSize / kMiB, "")), bombSize, cap * 1.1);
    measure("a bomb in HTTP gzip", gzipOverHttp(bombSize), bombSize, cap * 1.1);

    // {"data":...,"status":true,"padding":[0, 0, ...]} with a kilobyte of white space before each 0.
    std::string suite = SuiteReplyGenerator::json(1, 20);
    suite.pop_back();
    const std::string prefix = suite + ",\"padding\":[";
    const std::string unit = std::string(1022, ' ') + "0,";
    const std::string suffix = "0]}";
    const std::size_t replySize = 48 * kMiB;
    const std::size_t units = (replySize - prefix.size() - suffix.size()) / unit.size();
    measure("a reply", canned(encodedBody(prefix, unit, units, suffix)),
            prefix.size() + units * unit.size() + suffix.size(), static_cast<double>(replySize) * 1.5 / kMiB);

    // Short texts, about 19 bytes a JSON value: the tree costs more than the text (goal: the app's peak at
    // most the anchor's).
    measureTree("a suite-shaped reply (4.7 MiB of JSON)", ReplyEncoding::encode(suiteShapedReplyJson()));

    AppPaths::setHome("");
    std::filesystem::remove_all(home);
    return 0;
}
