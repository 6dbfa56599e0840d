// Requests that try the sample service's limits, over real connections: a head declaring more than the
// service keeps, or one that could be read two ways, is refused from the head at once (the read timeout
// is set far beyond the request's deadline, so an answer that waited would be a timeout instead), and the
// service answers as before afterwards; clients that never read the photo they asked for hold no worker
// the API needs, and each of them still gets the whole photo once it reads.

#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/SampleRawConnection.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kKeyId = "key-id";
constexpr const char* kSecret = "s3cret";

std::string statusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

class SampleHostileClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.objects().setAccessKey(kKeyId, kSecret);
        server.setReadTimeout(std::chrono::seconds(300));
        port = server.start(0);
    }
    bool answersTheApi() const {
        httplib::Client client = loopbackClient(server.rootPath());
        const auto result = client.Post("/api/get_test_baseinfo", httplib::Params{{"clientcode", "c1"}});
        return result && result->status == 200;
    }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    SampleServer server{store};
    int port = 0;
};

TEST_F(SampleHostileClientsTest, HeadsDeclaringTooMuchOrReadableTwoWaysAreRefusedAtOnceAndTheServiceAnswersAfter) {
    const std::string form = "POST /api/get_userinfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                             "application/x-www-form-urlencoded\r\n";
    struct Case {
        const char* what;
        std::string head;
        const char* status;
    };
    const Case cases[] = {
        {"an upload of 2^50 bytes", sampleUploadHead("photos", "a.png", std::size_t{1} << 50, kKeyId, kSecret), "413"},
        {"an upload of 2^63 - 1 bytes",
         sampleUploadHead("photos", "a.png", (std::size_t{1} << 63) - 1, kKeyId, kSecret), "413"},
        {"an upload of 2^64 - 1 bytes", sampleUploadHead("photos", "a.png", ~std::size_t{0}, kKeyId, kSecret), "413"},
        {"an unsigned upload of 2^64 - 1 bytes", sampleUploadHead("photos", "a.png", ~std::size_t{0}, kKeyId, "guess"),
         "413"},
        {"a form of 2^50 bytes", form + "Content-Length: 1125899906842624\r\n\r\n", "413"},
        {"a form of 2^64 - 1 bytes", form + "Content-Length: 18446744073709551615\r\n\r\n", "413"},
        {"a head with lines ended by LF alone", "POST /api/get_userinfo HTTP/1.1\nHost: 127.0.0.1\n\n", "400"},
        {"two different lengths", form + "Content-Length: 12\r\nContent-Length: 2\r\n\r\nclientcode=c", "400"},
    };
    for (const Case& c : cases) {
        SampleRawConnection connection(port);
        ASSERT_TRUE(connection.send(c.head)) << c.what;
        // The connection stays open: only an answer from the head, or a timeout, ends it.
        EXPECT_EQ(statusLine(connection.reply()).substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.what;
    }
    EXPECT_TRUE(answersTheApi());
}

TEST_F(SampleHostileClientsTest, ClientsThatNeverReadTheirPhotoKeepNoWorkerFromTheApiAndGetItWholeOnceTheyRead) {
    std::string photo(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 31 % 251);
    store.objects().put("photos", "big.jpg", "image/jpeg", photo);

    // More than the downloads' workers: some wait in their queue.
    std::vector<std::unique_ptr<SampleRawConnection>> nonReaders;
    for (int i = 0; i < SampleServer::kDownloadWorkers + 4; ++i) {
        nonReaders.push_back(std::make_unique<SampleRawConnection>(port));
        ASSERT_TRUE(nonReaders.back()->send("GET /photos/big.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }
    for (int i = 0; i < 3 * SampleServer::kApiWorkers; ++i) EXPECT_TRUE(answersTheApi()) << "request " << i;

    for (const auto& connection : nonReaders) {
        const std::string reply = connection->reply();
        EXPECT_EQ(statusLine(reply), "HTTP/1.1 200 OK");
        const std::size_t body = reply.find("\r\n\r\n");
        EXPECT_TRUE(body != std::string::npos && reply.compare(body + 4, std::string::npos, photo) == 0)
            << "a photo of " << (body == std::string::npos ? 0 : reply.size() - body - 4) << " bytes";
    }
}

}  // namespace
