// The HTTP client against real loopback servers: form encoding as a server decodes it, delivery on the
// main loop, every kind of transport failure, replies out of order, shutting down mid-exchange, a reply's
// prepare step off the main thread, one that throws, and libcurl failing.

#include <gtest/gtest.h>

#include <openssl/ssl.h>
#include <curl/curl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/foundation/TaskRunner.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "tests/support/fixture/GzipBomb.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/net/CurlFaults.h"
#include "tests/support/net/RawServer.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// A TLS server whose certificate is self-signed for 127.0.0.1: nothing a verifying client trusts.
class UntrustedTlsServer {
public:
    UntrustedTlsServer() : context_(makeContext()) {
        raw_.emplace([this](int connection) { serve(connection); });
    }
    ~UntrustedTlsServer() {
        raw_.reset();
        SSL_CTX_free(context_);
    }

    std::string url() const { return raw_->url("https"); }

private:
    static SSL_CTX* makeContext() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        X509_free(certificate);
        EVP_PKEY_free(key);
        return context;
    }

    void serve(int connection) {
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, connection);
        if (SSL_accept(ssl) == 1) {
            // Only reached by a client that does not verify certificates.
            std::string head;
            char buffer[1024];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
            SSL_write(ssl, reply, sizeof reply - 1);
        }
        SSL_free(ssl);
    }

    SSL_CTX* context_;
    std::optional<RawServer> raw_;
};

std::string refusingUrl() { return "http://127.0.0.1:" + std::to_string(TestServer::unusedPort()) + "/"; }

struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    int calls = 0;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        server.handlers().Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(seenMutex);
            seenBody = request.body;
            seenContentType = request.get_header_value("Content-Type");
            for (const auto& [key, value] : request.params) seenParams.emplace_back(key, value);
            response.set_header("X-Reply", "yes");
            response.set_content("ok", "text/plain");
        });
        server.handlers().Get("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(seenMutex);
            seenHeader = request.get_header_value("X-Client");
            for (const auto& [key, value] : request.params) seenParams.emplace_back(key, value);
            response.set_content("got", "text/plain");
        });
        server.handlers().Get("/status/500", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        server.handlers().Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            server.hold();
            response.set_content("late", "text/plain");
        });
        server.start();
    }

    std::shared_ptr<Outcome> send(HttpRequest request) {
        auto outcome = std::make_shared<Outcome>();
        client->send(
            std::move(request),
            [outcome](const HttpResponse& response) {
                outcome->response = response;
                ++outcome->calls;
                outcome->thread = std::this_thread::get_id();
            },
            [outcome](const HttpError& error) {
                outcome->error = error;
                ++outcome->calls;
                outcome->thread = std::this_thread::get_id();
            });
        return outcome;
    }

    static HttpRequest get(std::string url, double timeout = TestDeadline::kSeconds) {
        HttpRequest request;
        request.url = std::move(url);
        request.timeout = timeout;
        return request;
    }

    // Declared first: outlives the client, whose results it carries.
    RunLoop loop;
    TestServer server;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(loop);

    std::mutex seenMutex;
    std::string seenBody, seenContentType, seenHeader;
    std::vector<std::pair<std::string, std::string>> seenParams;
};

TEST(FormEncodingTest, EncodesEveryByteButTheUnreservedOnes) {
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},         {"a b", "a%20b"},
        {"&=+/?#%", "%26%3D%2B%2F%3F%23%25"}, {"中文", "%E4%B8%AD%E6%96%87"},
        {std::string("\0\x7f", 2), "%00%7F"}, {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(FormEncoding::percentEncode(text), encoded) << text;
    EXPECT_EQ(FormEncoding::encode({{"k 1", "v&1"}, {"k", ""}}), "k%201=v%261&k=");
}

// A text typed or pasted with bytes that are not UTF-8 (or with a NUL) goes as it reads on the screen,
// each such byte a U+FFFD, keys and values alike; well-formed text goes as it is.
TEST(FormEncodingTest, FormFieldsGoAsWellFormedTextWithoutNul) {
    const std::string replacement = "%EF%BF%BD";
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF\xFEhello", replacement + replacement + "hello"},
        {std::string("a\0b", 3), "a" + replacement + "b"},
        {"\xE4\xB8", replacement + replacement},                    // cut short
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"小林\xF0\x9F\x98\x80", "%E5%B0%8F%E6%9E%97%F0%9F%98%80"},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(FormEncoding::encode({{"k", text}}), "k=" + encoded) << text;
        EXPECT_EQ(FormEncoding::encode({{text, "v"}}), encoded + "=v") << text;
    }
}

TEST(FormEncodingTest, DecodesOnlyWholeEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"a%20b", "a b"}, {"%e4%B8%AD", "中"},           {"%41%", "A%"},
        {"%4", "%4"},     {"%zz%4g", "%zz%4g"},          {"a+b", "a+b"},
        {"%2541", "%41"}, {"%00", std::string(1, '\0')}, {"", ""},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(FormEncoding::percentDecode(text), decoded) << text;
}

TEST_F(HttpClientTest, PostFormFieldsReachTheServerExactlyAsGiven) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = server.url("/echo");
    request.form = {{"name", "张三 李四"}, {"q", "a&b=c+d/e?f#g%h;i"}, {"中文键", "~-._ ok"}, {"empty", ""}};

    auto outcome = send(request);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    ASSERT_TRUE(outcome->response) << outcome->error->message;
    EXPECT_EQ(outcome->response->statusCode, 200);
    EXPECT_EQ(outcome->response->body, "ok");
    EXPECT_EQ(outcome->response->header("x-reply"), "yes");

    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seenContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seenBody, "name=%E5%BC%A0%E4%B8%89%20%E6%9D%8E%E5%9B%9B&q=a%26b%3Dc%2Bd%2Fe%3Ff%23g%25h%3Bi"
                        "&%E4%B8%AD%E6%96%87%E9%94%AE=~-._%20ok&empty=");
    auto decoded = seenParams;
    auto expected = request.form;
    std::sort(decoded.begin(), decoded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(decoded, expected);
}

TEST_F(HttpClientTest, GetCarriesTheFormInTheQueryAndSendsItsHeaders) {
    auto request = get(server.url("/echo?x=1"));
    request.form = {{"city", "北京"}};
    request.headers = {{"X-Client", "quillora"}};
    auto outcome = send(request);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(outcome->response->body, "got");
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seenHeader, "quillora");
    std::sort(seenParams.begin(), seenParams.end());
    EXPECT_EQ(seenParams, (decltype(seenParams){{"city", "北京"}, {"x", "1"}}));
}

TEST_F(HttpClientTest, TheOutcomeArrivesOnTheMainLoopNeverInsideTheCall) {
    auto outcome = send(get(server.url("/echo")));
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(loop.externalWorkCount(), 1);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->thread, std::this_thread::get_id());
    EXPECT_EQ(loop.externalWorkCount(), 0);
}

TEST_F(HttpClientTest, TransportFailuresReachFailedWithTheirKind) {
    RawServer closesAtOnce([](int connection) { RawServer::readRequestHead(connection); });
    RawServer closesMidReply([](int connection) {
        RawServer::readRequestHead(connection);
        RawServer::sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part");
    });
    RawServer closesMidChunk([](int connection) {
        RawServer::readRequestHead(connection);
        RawServer::sendAll(connection, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n64\r\nonly part");
    });
    UntrustedTlsServer untrusted;

    struct Case {
        const char* what;
        HttpRequest request;
        HttpError::Kind kind;
        int code;  // checked when not 0
    };
    const Case cases[] = {
        {"status 500", get(server.url("/status/500")), HttpError::Kind::BadStatus, 500},
        {"status 404", get(server.url("/missing")), HttpError::Kind::BadStatus, 404},
        {"empty URL", get(""), HttpError::Kind::BadUrl, 0},
        {"malformed URL", get("http://exa mple.com/"), HttpError::Kind::BadUrl, 0},
        {"not http", get("ftp://127.0.0.1/file"), HttpError::Kind::BadUrl, 0},
        {"connection refused", get(refusingUrl()), HttpError::Kind::CannotConnect, 0},
        {"closed before a reply", get(closesAtOnce.url("http")), HttpError::Kind::ConnectionLost, 0},
        // A body short of its length or its last chunk: never taken as a whole reply.
        {"dropped mid-reply", get(closesMidReply.url("http")), HttpError::Kind::ConnectionLost, CURLE_PARTIAL_FILE},
        {"dropped mid-chunk", get(closesMidChunk.url("http")), HttpError::Kind::ConnectionLost, CURLE_PARTIAL_FILE},
        {"time-out", get(server.url("/hold"), 0.2), HttpError::Kind::TimedOut, 0},
        {"untrusted certificate", get(untrusted.url()), HttpError::Kind::SecureConnectionFailed, 0},
    };

    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (const auto& c : cases) outcomes.push_back(send(c.request));
    for (const auto& outcome : outcomes) EXPECT_EQ(outcome->calls, 0);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    for (size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto& outcome = *outcomes[i];
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.response);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind, cases[i].kind) << outcome.error->message;
        if (cases[i].code) {
            EXPECT_EQ(outcome.error->code, cases[i].code);
        }
        EXPECT_FALSE(outcome.error->message.empty());
    }
}

TEST_F(HttpClientTest, RepliesArriveInTheOrderTheyComeNotTheOrderAsked) {
    // The first request is answered only once the second one's reply has been delivered.
    std::mutex mutex;
    std::condition_variable delivered;
    bool secondDelivered = false;
    server.handlers().Get("/first", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex);
        delivered.wait_until(lock, TestDeadline::fromNow(), [&] { return secondDelivered; });
        response.set_content("first", "text/plain");
    });

    std::vector<std::string> order;
    auto record = [&](const HttpResponse& response) {
        order.push_back(response.body);
        if (response.body == "got") {
            std::lock_guard lock(mutex);
            secondDelivered = true;
            delivered.notify_all();
        }
    };
    client->send(get(server.url("/first")), record, [](const HttpError&) {});
    client->send(get(server.url("/echo")), record, [](const HttpError&) {});
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(order, (std::vector<std::string>{"got", "first"}));
}

TEST_F(HttpClientTest, DestroyingTheClientMidExchangeCallsNothingAndReleasesTheCallbacks) {
    auto outcome = send(get(server.url("/hold")));
    std::weak_ptr<Outcome> watch = outcome;
    outcome.reset();
    // Let the request reach the server first.
    while (server.paths().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    client.reset();

    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(loop.externalWorkCount(), 0);
    EXPECT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
}

TEST_F(HttpClientTest, AResultQueuedBeforeTheClientWentIsNotDelivered) {
    auto outcome = send(get(server.url("/echo")));
    // Wait, without running the loop, until the result is queued on it.
    while (loop.externalWorkCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client.reset();
    loop.runPending();
    EXPECT_EQ(outcome->calls, 0);
}

TEST_F(HttpClientTest, ResettingTheLoopMidExchangeDropsTheResult) {
    auto outcome = send(get(server.url("/hold")));
    while (server.paths().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    loop.reset();
    EXPECT_EQ(loop.externalWorkCount(), 0);
    server.release();
    // Whether the exchange finished before the loop stopped or not, the callback never runs.
    client.reset();
    loop.runPending();
    EXPECT_EQ(outcome->calls, 0);
}

// The cap counts the body as it is once its HTTP content encoding is undone: a gzip body that inflates
// past it ends the exchange as it passes, long before the server has sent it all.
TEST_F(HttpClientTest, ABodyPastItsCapFailsAsTooLargeWhateverItsEncoding) {
    constexpr std::size_t kCap = std::size_t{1} << 20;
    TestServer bodies;
    bodies.handlers().Get("/plain/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(std::stoul(request.matches[1]), 'p'), "application/octet-stream");
    });
    const GzipBomb exact(kCap);
    const GzipBomb bomb(std::uint64_t{64} << 30);  // 64 GiB of zeros in 64 MiB
    exact.serve(bodies.handlers(), "/exact", "application/octet-stream");
    bomb.serve(bodies.handlers(), "/bomb", "application/octet-stream");
    bodies.start();

    struct Case {
        const char* what;
        std::string path;
        bool delivered;
    };
    const Case cases[] = {
        {"plain, at the cap", "/plain/" + std::to_string(kCap), true},
        {"plain, a byte past it", "/plain/" + std::to_string(kCap + 1), false},
        {"gzip, inflating to the cap", "/exact", true},
        {"gzip, inflating to 64 GiB", "/bomb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = get(bodies.url(c.path), 60);
        request.maximumBodyBytes = kCap;
        auto outcome = send(request);
        ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
        ASSERT_EQ(outcome->calls, 1);
        if (c.delivered) {
            ASSERT_TRUE(outcome->response) << outcome->error->message;
            EXPECT_EQ(outcome->response->body.size(), kCap);
        } else {
            ASSERT_TRUE(outcome->error);
            EXPECT_EQ(outcome->error->kind, HttpError::Kind::TooLarge);
            EXPECT_EQ(outcome->error->message, "The reply body is larger than 1048576 bytes");
        }
    }
    EXPECT_LT(bomb.sent(), bomb.size() / 4) << "the exchange ended early";
}

}  // namespace

// A reply's prepare step (the API client's inflate and parse) runs on a thread of its own while the main
// loop turns; only its product reaches the main thread, once, and a failure is never prepared.
TEST_F(HttpClientTest, APrepareStepRunsOffTheMainThreadAndItsProductArrivesOnIt) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    std::atomic<int> prepared = 0;
    std::thread::id preparedOn;
    auto request = get(server.url("/echo"));
    request.prepare = [&, released](HttpResponse& response) {
        preparedOn = std::this_thread::get_id();
        ++prepared;
        started = true;
        released.wait();
        response.prepared = response.body + " prepared";
        response.body.clear();
    };
    auto failing = get(server.url("/status/500"));
    failing.prepare = [&](HttpResponse&) { ++prepared; };
    auto failure = send(failing);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(failure->calls, 1);
    EXPECT_TRUE(failure->error);
    auto outcome = send(request);

    // The step holds its thread, not the main one: the loop goes on turning meanwhile.
    for (const auto deadline = TestDeadline::fromNow(); !started && std::chrono::steady_clock::now() < deadline;) {
        loop.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(started);
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(loop.externalWorkCount(), 1) << "waiting for idleness waits for the step";
    release.set_value();
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(prepared, 1);
    ASSERT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->thread, std::this_thread::get_id());
    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(std::any_cast<std::string>(outcome->response->prepared), "got prepared");
    EXPECT_EQ(outcome->response->body, "");
}

// A prepare step that throws fails its request with an error that says what it threw, and the client
// goes on: the next request is answered. One whose runner has ended fails too, and ends its external work.
TEST_F(HttpClientTest, APrepareStepThatThrowsOrCannotRunFailsItsRequestAndTheNextIsAnswered) {
    auto throwing = get(server.url("/echo"));
    throwing.prepare = [](HttpResponse&) { throw std::runtime_error("no room for the tree"); };
    const auto thrown = send(throwing);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    auto ended = get(server.url("/echo"));
    ended.prepareOn = std::make_shared<TaskRunner>("gone");
    ended.prepareOn->stop();
    ended.prepare = [](HttpResponse&) { ADD_FAILURE() << "prepared on an ended runner"; };
    const auto dropped = send(ended);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    auto next = get(server.url("/echo"));
    next.prepare = [](HttpResponse& response) { response.prepared = response.body + " prepared"; };
    const auto answered = send(next);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    for (const auto& [outcome, words] : {std::pair{thrown, "no room for the tree"}, std::pair{dropped, "has ended"}}) {
        SCOPED_TRACE(words);
        EXPECT_EQ(outcome->calls, 1);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind, HttpError::Kind::Other);
        EXPECT_NE(outcome->error->message.find(words), std::string::npos) << outcome->error->message;
    }
    ASSERT_TRUE(answered->response);
    EXPECT_EQ(std::any_cast<std::string>(answered->response->prepared), "got prepared");
}

// libcurl failing ends every request it affects with an error that names the call, never leaving one
// waiting: runUntilIdle returns with both outcomes delivered. The multi interface failing as a whole ends
// what is under way; an easy handle libcurl cannot set up as asked (an option refused, no room for a
// header line) ends its own request instead of going out with libcurl's defaults.
TEST_F(HttpClientTest, LibcurlFailuresEndTheRequestsTheyAffectWithAnError) {
    using Call = CurlFaults::Call;
    struct Case {
        CurlFaults::Fault fault;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {{Call::MultiInit}, CURLM_OUT_OF_MEMORY, "curl_multi_init: "},
        {{Call::MultiAddHandle, CURLM_OUT_OF_MEMORY}, CURLM_OUT_OF_MEMORY, "curl_multi_add_handle: "},
        {{Call::MultiPerform, CURLM_OUT_OF_MEMORY}, CURLM_OUT_OF_MEMORY, "curl_multi_perform: "},
        {{Call::MultiPoll, CURLM_OUT_OF_MEMORY}, CURLM_OUT_OF_MEMORY, "curl_multi_poll: "},
        // The second header line of the first request: the line appended before it is freed with it.
        {{Call::SlistAppend, 0, CURLOPT_LASTENTRY, 1}, CURLE_OUT_OF_MEMORY, "curl_slist_append: "},
        {{Call::EasySetopt, CURLE_OUT_OF_MEMORY, CURLOPT_PROTOCOLS_STR},
         CURLE_OUT_OF_MEMORY,
         "curl_easy_setopt(PROTOCOLS_STR): "},
        {{Call::EasySetopt, CURLE_UNKNOWN_OPTION, CURLOPT_REDIR_PROTOCOLS_STR},
         CURLE_UNKNOWN_OPTION,
         "curl_easy_setopt(REDIR_PROTOCOLS_STR): "},
        {{Call::EasySetopt, CURLE_BAD_FUNCTION_ARGUMENT, CURLOPT_MAXREDIRS},
         CURLE_BAD_FUNCTION_ARGUMENT,
         "curl_easy_setopt(MAXREDIRS): "},
        {{Call::EasySetopt, CURLE_OUT_OF_MEMORY, CURLOPT_TIMEOUT_MS},
         CURLE_OUT_OF_MEMORY,
         "curl_easy_setopt(TIMEOUT_MS): "},
    };
    client.reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CurlFaults::Armed armed(c.fault);
        client = std::make_unique<HttpClient>(loop);
        // Held by the server, so only the failure can end them.
        auto held = get(server.url("/hold"));
        held.headers = {{"X-One", "1"}, {"X-Two", "2"}};
        const auto first = send(held);
        const auto second = send(held);
        ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
        for (const auto& outcome : {first, second}) {
            EXPECT_EQ(outcome->calls, 1);
            ASSERT_TRUE(outcome->error);
            EXPECT_EQ(outcome->error->kind, HttpError::Kind::Other);
            EXPECT_EQ(outcome->error->code, c.code);
            EXPECT_TRUE(outcome->error->message.starts_with(c.message)) << outcome->error->message;
        }
        client.reset();
    }
    server.release();
}

// A wakeup libcurl cannot make leaves nothing waiting out the loop's idle poll (an hour): requests, the
// first and one sent once the loop has gone idle, are answered, and the client's end does not wait.
TEST_F(HttpClientTest, WithoutWakeupsNothingWaitsForTheIdlePoll) {
    client.reset();
    const CurlFaults::Armed armed({CurlFaults::Call::MultiWakeup, CURLM_WAKEUP_FAILURE});
    client = std::make_unique<HttpClient>(loop);
    const auto first = send(get(server.url("/echo")));
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    const auto later = send(get(server.url("/echo")));
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    for (const auto& outcome : {first, later}) {
        ASSERT_TRUE(outcome->response);
        EXPECT_EQ(outcome->response->body, "got");
    }
    client.reset();
}
