// The sample service's object storage under load: the stored objects have a quota that uploads beyond it
// are refused with the storage's own error, a burst of uploads leaves the service within a memory bound,
// and slow uploads never keep an ordinary request from its answer: only a few uploads are read at once,
// and a body that stops coming is cut off by the read timeout.

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ObjectStorageClient.h"
#include "platform/net/ObjectStorageSignature.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleObjectStore.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kKeyId = "key-id";
constexpr const char* kSecret = "s3cret";
constexpr const char* kBucket = "photos";
constexpr const char* kDate = "Mon, 14 Dec 2026 08:00:00 GMT";
constexpr std::size_t kMiB = std::size_t{1024} * 1024;
// How long a test waits for the service before it counts as not answering.
constexpr int kPatienceMs = 60000;

// A signed upload's request head, declaring `length` bytes of body.
std::string uploadHead(const std::string& key, std::size_t length) {
    const ObjectStoragePutRequest put{kBucket, key, "image/png", ""};
    const auto authorization =
        ObjectStorageSignature::authorization(kKeyId, kSecret, ObjectStorageClient::textToSign(put, kDate));
    return "PUT /" + std::string(kBucket) + "/" + key + " HTTP/1.1\r\nHost: 127.0.0.1\r\nDate: " + kDate +
           "\r\nContent-Type: image/png\r\nAuthorization: " + authorization.value_or("") +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// One connection to the service, written and read as raw bytes, so an upload can stop part-way.
class Connection {
public:
    explicit Connection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool send(const char* data, std::size_t size) {
        for (std::size_t sent = 0; connected_ && sent < size;) {
            const ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return connected_;
    }
    bool send(const std::string& text) { return send(text.data(), text.size()); }

    // True when the service has answered or closed the connection within `ms`.
    bool heardWithin(int ms) const {
        pollfd entry{fd_, POLLIN, 0};
        return poll(&entry, 1, ms) > 0;
    }
    // What the service wrote until it closed the connection (or `kPatienceMs` passed).
    std::string reply() const {
        std::string text;
        char buffer[4096];
        while (heardWithin(kPatienceMs)) {
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    int fd_;
    bool connected_ = false;
};

// A whole upload of `body` under `key`: the reply's status line and body.
std::string upload(int port, const std::string& key, const std::string& body) {
    Connection connection(port);
    connection.send(uploadHead(key, body.size()));
    connection.send(body);
    return connection.reply();
}

bool refusedWith(const std::string& reply, const std::string& status, const std::string& code) {
    return reply.rfind("HTTP/1.1 " + status, 0) == 0 &&
           reply.find("<Error><Code>" + code + "</Code></Error>") != std::string::npos;
}

// A figure of /proc/self/status, in bytes.
std::size_t memoryFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1)) * 1024;
    return 0;
}

class SampleStorageTest : public ::testing::Test {
protected:
    void start(std::chrono::milliseconds readTimeout = SampleServer::kReadTimeout) {
        store.objects().setAccessKey(kKeyId, kSecret);
        server.setReadTimeout(readTimeout);
        port = server.start(0);
    }
    bool answersAnOrdinaryRequest() const {
        // Well within the slow uploads' read timeout: an answer that waits for them to be cut off fails.
        httplib::Client client = loopbackClient(server.rootPath());
        client.set_read_timeout(kPatienceMs / 1000);
        const auto result = client.Post("/api/get_test_baseinfo", httplib::Params{{"clientcode", "c1"}});
        return result && result->status == 200;
    }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    SampleServer server{store};
    int port = 0;
};

TEST_F(SampleStorageTest, UploadsBeyondTheQuotaAreRefusedWithTheStoragesErrorWithinAMemoryBound) {
    start();
    // Room for two 4 MiB photos beside the demo photo; sixteen sent, as many at once as are read at once.
    const std::size_t quota = store.objects().storedBytes() + 8 * kMiB;
    store.objects().setQuota(quota);
    const std::string body(4 * kMiB, 'p');
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const std::size_t before = memoryFigure("VmRSS");

    std::vector<std::future<std::vector<std::string>>> senders;
    senders.reserve(SampleObjectStore::kMostUploadsAtOnce);
    for (int sender = 0; sender < SampleObjectStore::kMostUploadsAtOnce; ++sender)
        senders.push_back(std::async(std::launch::async, [this, sender, &body] {
            std::vector<std::string> replies;
            replies.reserve(4);
            for (int i = 0; i < 4; ++i)
                replies.push_back(upload(port, "burst/" + std::to_string(sender) + "-" + std::to_string(i), body));
            return replies;
        }));
    int stored = 0;
    for (auto& sender : senders) {
        for (const std::string& reply : sender.get()) {
            if (reply.rfind("HTTP/1.1 200", 0) == 0) ++stored;
            else EXPECT_TRUE(refusedWith(reply, "403", "QuotaExceeded")) << reply.substr(0, 200);
        }
    }
    EXPECT_EQ(stored, 2);
    EXPECT_LE(store.objects().storedBytes(), quota);
    const std::size_t peak = memoryFigure("VmHWM");
    std::printf("16 uploads of 4 MiB against room for 8 MiB: %.1f MiB more at the peak\n",
                static_cast<double>(peak - std::min(peak, before)) / kMiB);
    // Two photos kept cost about 60 MiB here (sanitizers included); all sixteen kept, without the quota,
    // over 300.
    EXPECT_LT(peak, before + 128 * kMiB) << "the refused uploads were never held";

    // Full: even a small photo is refused until the quota is raised, and one is stored again after.
    EXPECT_TRUE(refusedWith(upload(port, "late.png", "small"), "403", "QuotaExceeded"));
    store.objects().setQuota(quota + kMiB);
    EXPECT_EQ(upload(port, "late.png", "small").rfind("HTTP/1.1 200", 0), 0u);
}

TEST_F(SampleStorageTest, AnOrdinaryRequestIsAnsweredWhileTwentySlowUploadsAreOpen) {
    // A read timeout far longer than the ordinary request's patience: here the uploads stay open.
    start(std::chrono::seconds(300));
    std::vector<std::unique_ptr<Connection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<Connection>(port));
        ASSERT_TRUE(slow.back()->send(uploadHead("slow/" + std::to_string(i) + ".png", kMiB) + "only a little"));
    }
    EXPECT_TRUE(answersAnOrdinaryRequest());

    // The uploads being read are still open, waiting for their bodies; the others were turned away unread.
    int open = 0;
    for (const auto& connection : slow) open += connection->heardWithin(0) ? 0 : 1;
    EXPECT_GE(open, SampleObjectStore::kMostUploadsAtOnce);
}

TEST_F(SampleStorageTest, ABodyThatStopsComingIsCutOffAndItsUploadMakesRoomForAnother) {
    start(std::chrono::seconds(1));
    std::vector<std::unique_ptr<Connection>> stalled;
    for (int i = 0; i < SampleObjectStore::kMostUploadsAtOnce; ++i) {
        stalled.push_back(std::make_unique<Connection>(port));
        ASSERT_TRUE(stalled.back()->send(uploadHead("stalled/" + std::to_string(i) + ".png", kMiB) + "a part"));
    }
    for (const auto& connection : stalled) EXPECT_TRUE(connection->heardWithin(kPatienceMs)) << "cut off";
    EXPECT_EQ(upload(port, "after.png", "a whole photo").rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_TRUE(answersAnOrdinaryRequest());
}

}  // namespace
