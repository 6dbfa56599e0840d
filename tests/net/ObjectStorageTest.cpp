// Object-storage client against a loopback server: signing, retries, failures, time-outs and the thread
// its continuations run on, and transfers libcurl cannot set up.

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/ObjectStorageClient.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/net/CurlFaults.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// One record per PUT the server received: the request target as sent (so percent-escapes stay
// visible), the Authorization, Content-Type and Date headers, and the raw body. Tests compare
// these with what the signer was given.
struct SeenRequest {
    std::string path, authorization, contentType, date, body;
};

// A storage stand-in on 127.0.0.1 whose answers the test scripts: one status per request in order, the
// last one repeated; a "hold" status keeps the request waiting until the server stops.
class StorageServer {
public:
    // A scripted status of kHold parks the handler until the destructor sets stopping_; the
    // request is then answered with 200.
    static constexpr int kHold = -1;

    // Binds to any free loopback port and serves on its own thread. The spin on is_running() keeps
    // the constructor from returning before requests can be accepted, so a test's first PUT is not
    // refused.
    explicit StorageServer(std::vector<int> statuses = {200}) : statuses_(std::move(statuses)) {
        server_.Put(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            int status;
            {
                std::unique_lock lock(mutex_);
                seen_.push_back({request.target, request.get_header_value("Authorization"),
                                 request.get_header_value("Content-Type"), request.get_header_value("Date"),
                                 request.body});
                // The reply is chosen by request count, clamped to the last scripted status. For
                // example, {503, 500, 200} answers the first request 503, the second 500, and the
                // third and any later one 200.
                status = statuses_[std::min(seen_.size(), statuses_.size()) - 1];
                if (status == kHold) {
                    // The wait gives up mutex_ while blocked, so seen() and other handlers can
                    // still run while a request is held.
                    released_.wait(lock, [&] { return stopping_; });
                    status = 200;
                }
            }
            // The response is filled outside the lock; only the script and the log are shared
            // between handler threads.
            response.status = status;
            response.set_content(status == 200 ? "" : "<Error>scripted</Error>", "application/xml");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Held handlers are woken before the server is stopped and its thread joined, so no handler is
    // still waiting on stopping_ at that point.
    ~StorageServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    // Ends in a slash; the client adds bucket and key after it, giving paths such as
    // /corvastel/app/....
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Returns a copy taken under the lock, since handler threads append to seen_ at the same time.
    std::vector<SeenRequest> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    std::vector<int> statuses_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<SeenRequest> seen_;
    int port_ = 0;
    std::thread thread_;
};

// No server is started on this port, so connections to it are refused; used for the case with no
// scripted statuses.
std::string refusingEndpoint() { return "http://127.0.0.1:" + std::to_string(TestServer::unusedPort()); }

// Shared with the signing lambda through a shared_ptr and guarded by a mutex, because the client
// may call the signer off the test's thread.
struct SignerLog {
    std::mutex mutex;
    std::vector<std::string> texts;
};

// The signer records each string it is asked to sign and returns a fixed Authorization value. It
// never sets the error out-parameter, so signing always succeeds.
std::shared_ptr<ObjectStorageCredentialProvider> signingProvider(std::shared_ptr<SignerLog> log) {
    return std::make_shared<ObjectStorageCredentialProvider>(
        [log](const std::string& text, std::optional<ObjectStorageError>&) -> std::optional<std::string> {
            std::lock_guard lock(log->mutex);
            log->texts.push_back(text);
            return "HMAC key-id:c2lnbmF0dXJl";
        });
}

// maxRetryCount counts tries after the first: with 2, a request that keeps failing is sent 3
// times, as the failure cases below expect. A retryInterval of 0 sends retries back to back.
ObjectStorageConfiguration quickRetries(int retries) {
    ObjectStorageConfiguration configuration;
    configuration.maxRetryCount = retries;
    // A loopback server answers when it can: only a hang is a time-out.
    configuration.timeoutIntervalForRequest = TestDeadline::kSeconds;
    configuration.timeoutIntervalForResource = TestDeadline::kSeconds;
    configuration.retryInterval = 0;
    return configuration;
}

// The body is built with an explicit length of 7, so its embedded zero byte is kept and compared
// byte for byte by the server check.
ObjectStoragePutRequest photoRequest() {
    return {"corvastel", "app/demo/user/photo/20240102030405.png", "image/png", std::string("\xff\xd8\x00jpeg", 7)};
}

// A snapshot of the finished task, taken inside the continuation, together with the id of the
// thread the continuation ran on.
struct Outcome {
    std::optional<ObjectStorageError> error;
    int statusCode = 0;
    int attempts = 0;
    std::thread::id thread;
};

// Puts the object and waits (in real time, bounded) for the continuation.
Outcome putAndWait(ObjectStorageClient& client, ObjectStoragePutRequest request = photoRequest()) {
    // The continuation captures the promise by reference. future.get() blocks until set_value has
    // run, so the promise outlives the callback.
    std::promise<Outcome> promise;
    auto task = client.putObject(std::move(request));
    task->continueWith([&promise](const ObjectStorageTask& finished) {
        promise.set_value({finished.error(), finished.statusCode(), finished.attempts(), std::this_thread::get_id()});
    });
    auto future = promise.get_future();
    EXPECT_EQ(future.wait_until(TestDeadline::fromNow()), std::future_status::ready);
    return future.get();
}

}  // namespace

// A space in the object key is sent as %20, but the signer is given the key unescaped.
TEST(ObjectStorageClient, PutsTheSignedObjectAndContinuesOffTheMainThread) {
    StorageServer server;
    auto log = std::make_shared<SignerLog>();
    ObjectStorageClient client(server.endpoint(), signingProvider(log), quickRetries(2));

    auto request = photoRequest();
    request.objectKey = "app/demo/user/photo/a b.png";
    Outcome outcome = putAndWait(client, request);

    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.statusCode, 200);
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_NE(outcome.thread, std::this_thread::get_id());

    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/corvastel/app/demo/user/photo/a%20b.png");
    EXPECT_EQ(seen[0].authorization, "HMAC key-id:c2lnbmF0dXJl");
    EXPECT_EQ(seen[0].contentType, "image/png");
    EXPECT_EQ(seen[0].body, request.body);
    ASSERT_EQ(log->texts.size(), 1u);
    // The string to sign is the method, an empty line, the content type, the same Date value the
    // request carried, then /bucket/key.
    EXPECT_EQ(log->texts[0], "PUT\n\nimage/png\n" + seen[0].date + "\n/corvastel/app/demo/user/photo/a b.png");
}

// With {503, 500, 200} the third attempt succeeds. The signer runs once per attempt, so each retry
// carries a fresh signature and Date.
TEST(ObjectStorageClient, RetriesTransientFailuresUntilOneSucceeds) {
    StorageServer server({503, 500, 200});
    auto log = std::make_shared<SignerLog>();
    ObjectStorageClient client(server.endpoint(), signingProvider(log), quickRetries(5));

    Outcome outcome = putAndWait(client);

    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.attempts, 3);
    EXPECT_EQ(server.seen().size(), 3u);
    EXPECT_EQ(log->texts.size(), 3u) << "each attempt is signed afresh";
}

// For retryable failures, attempts equals retries + 1. A 403 ends after one attempt even with 5
// retries allowed. Where a server exists, its log must show exactly that many requests.
TEST(ObjectStorageClient, ReportsFailuresAfterAtMostTheRetryBound) {
    struct Case {
        const char* name;
        std::vector<int> statuses;  // empty: nothing listens
        int retries;
        std::string domain;
        int code;
        int attempts;
    };
    const Case cases[] = {
        {"server errors exhaust the retries", {500}, 2, ObjectStorageError::kServerDomain, 500, 3},
        {"refused connections exhaust the retries",
         {},
         2,
         ObjectStorageError::kClientDomain,
         ObjectStorageError::NetworkFailure,
         3},
        {"a refused signature is not retried", {403}, 5, ObjectStorageError::kServerDomain, 403, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<StorageServer> server;
        // An empty status list means no server at all, so the client is pointed at
        // refusingEndpoint().
        if (!c.statuses.empty()) server = std::make_unique<StorageServer>(c.statuses);
        ObjectStorageClient client(server ? server->endpoint() : refusingEndpoint(),
                                   signingProvider(std::make_shared<SignerLog>()), quickRetries(c.retries));

        Outcome outcome = putAndWait(client);

        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->domain, c.domain);
        EXPECT_EQ(outcome.error->code, c.code);
        EXPECT_EQ(outcome.attempts, c.attempts);
        if (server) {
            EXPECT_EQ(server->seen().size(), static_cast<std::size_t>(c.attempts));
        }
    }
}

// When the signer fails, the error it filled in is reported unchanged (domain and code) and no
// request is sent. The server log is checked once, after both clients.
TEST(ObjectStorageClient, FailsWithoutSendingWhenItCannotSignOrHasNoEndpoint) {
    StorageServer server;
    auto refusingSigner = std::make_shared<ObjectStorageCredentialProvider>(
        [](const std::string&, std::optional<ObjectStorageError>& error) -> std::optional<std::string> {
            // The domain string is only compared for equality below; the test checks that it
            // passes through as given.
            error = ObjectStorageError{"访问错误", 1, ""};
            return std::nullopt;
        });
    ObjectStorageClient unsigned_(server.endpoint(), refusingSigner, quickRetries(5));
    Outcome refused = putAndWait(unsigned_);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->domain, "访问错误");
    EXPECT_EQ(refused.error->code, 1);

    // A missing endpoint setting makes the upload fail the ordinary way.
    ObjectStorageClient unconfigured("", signingProvider(std::make_shared<SignerLog>()), quickRetries(5));
    Outcome missing = putAndWait(unconfigured);
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->code, ObjectStorageError::InvalidArgument);

    EXPECT_TRUE(server.seen().empty());
}

// Every attempt hangs, with a 0.2 s request limit and a 0.5 s resource limit. Up to 51 attempts
// are allowed, but fewer than 10 may happen, so time-outs end the transfer long before the retry
// bound.
TEST(ObjectStorageClient, TheTransferTimeOutBoundsEveryAttempt) {
    StorageServer server({StorageServer::kHold});
    ObjectStorageConfiguration configuration = quickRetries(50);
    configuration.timeoutIntervalForRequest = 0.2;
    configuration.timeoutIntervalForResource = 0.5;
    ObjectStorageClient client(server.endpoint(), signingProvider(std::make_shared<SignerLog>()), configuration);

    Outcome outcome = putAndWait(client);

    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->code, ObjectStorageError::TimedOut);
    EXPECT_GE(outcome.attempts, 1);
    EXPECT_LT(outcome.attempts, 10);
}

// The first PUT is held by the server. The loop waits until it has arrived, so it is in flight
// when the client is destroyed; the second is put right after it.
TEST(ObjectStorageClient, DestroyingTheClientCancelsItsTransfersAndStillContinues) {
    StorageServer server({StorageServer::kHold});
    auto client = std::make_unique<ObjectStorageClient>(
        server.endpoint(), signingProvider(std::make_shared<SignerLog>()), quickRetries(5));
    std::promise<std::optional<ObjectStorageError>> first, second;
    auto held = client->putObject(photoRequest());
    held->continueWith([&](const ObjectStorageTask& task) { first.set_value(task.error()); });
    auto queued = client->putObject(photoRequest());
    queued->continueWith([&](const ObjectStorageTask& task) { second.set_value(task.error()); });
    while (server.seen().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // The held request is still unanswered here. The checks below require both continuations to
    // have run with Cancelled by the time reset() returns, without waiting for any reply.
    client.reset();

    for (auto* promise : {&first, &second}) {
        auto future = promise->get_future();
        ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        auto error = future.get();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, ObjectStorageError::Cancelled);
    }
    // Registered after the client is gone: the finished task still answers.
    bool ran = false;
    // The task outlives the client. A continuation added after completion runs at once, inside
    // continueWith.
    queued->continueWith([&](const ObjectStorageTask& task) { ran = task.isCompleted(); });
    EXPECT_TRUE(ran);
}

// A transfer libcurl cannot set up as asked (a header line it has no room for, an option it refuses) is
// not sent, and not tried again: it fails at once with what failed.
TEST(ObjectStorageClient, ATransferLibcurlCannotSetUpFailsWithoutSending) {
    using Call = CurlFaults::Call;
    // Each fault is paired with the prefix its error message must start with.
    const std::pair<CurlFaults::Fault, std::string> cases[] = {
        {{Call::SlistAppend, 0, CURLOPT_LASTENTRY, 2}, "curl_slist_append: "},
        {{Call::EasySetopt, CURLE_OUT_OF_MEMORY, CURLOPT_PROTOCOLS_STR}, "curl_easy_setopt(PROTOCOLS_STR): "},
        {{Call::EasySetopt, CURLE_OUT_OF_MEMORY, CURLOPT_TIMEOUT_MS}, "curl_easy_setopt(TIMEOUT_MS): "},
    };
    StorageServer server;
    // Each fault is armed only for one loop iteration and a fresh client. Although 5 retries are
    // allowed, exactly one attempt is counted, and the server never sees a request.
    for (const auto& [fault, message] : cases) {
        SCOPED_TRACE(message);
        const CurlFaults::Armed armed(fault);
        ObjectStorageClient client(server.endpoint(), signingProvider(std::make_shared<SignerLog>()), quickRetries(5));
        Outcome outcome = putAndWait(client);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->domain, ObjectStorageError::kClientDomain);
        EXPECT_EQ(outcome.error->code, ObjectStorageError::NetworkFailure);
        EXPECT_TRUE(outcome.error->message.starts_with(message)) << outcome.error->message;
        EXPECT_EQ(outcome.attempts, 1);
    }
    EXPECT_TRUE(server.seen().empty());
}
