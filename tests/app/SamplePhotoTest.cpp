// Photos on the sample service: a photo uploaded in one run of the service shows, by the address the
// service gives for it, after the service starts again on another port (as run.sh starts it each time),
// while an address elsewhere is kept as it came; and the demo account has a photo of its own.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/net/ObjectStorageClient.h"
#include "platform/net/ObjectStorageSignature.h"
#include "tests/app/SampleApiCalls.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kKeyId = "key-id";
constexpr const char* kSecret = "s3cret";

// One run of the service on the database: its own store and server on a free port.
struct ServiceRun {
    explicit ServiceRun(const std::string& database) : store(database), server(store) {
        store.objects().setAccessKey(kKeyId, kSecret);
        server.start(0);
    }
    std::string port() const { return std::to_string(server.port()); }

    SampleStore store;
    SampleServer server;
};

// Puts the object through the app's storage client, as the personal centre uploads a photo, and waits
// (in real time, bounded) for it to finish.
std::optional<ObjectStorageError> upload(const std::string& endpoint, ObjectStoragePutRequest request) {
    ObjectStorageConfiguration configuration;
    configuration.maxRetryCount = 0;
    auto signer = std::make_shared<ObjectStorageCredentialProvider>(
        [](const std::string& text, std::optional<ObjectStorageError>&) {
            return ObjectStorageSignature::authorization(kKeyId, kSecret, text);
        });
    ObjectStorageClient client(endpoint, signer, configuration);
    std::promise<std::optional<ObjectStorageError>> done;
    client.putObject(std::move(request))->continueWith([&done](const ObjectStorageTask& task) {
        done.set_value(task.error());
    });
    auto future = done.get_future();
    EXPECT_EQ(future.wait_until(TestDeadline::fromNow()), std::future_status::ready);
    return future.get();
}

// The body at an address the service gave, fetched as the app's picture loader does: by the address as
// it stands. Status 0 when nothing answers there.
std::pair<int, std::string> fetch(const std::string& url) {
    const std::size_t path = url.find('/', url.find("//") + 2);
    httplib::Client http = loopbackClient(url.substr(0, path));
    http.set_connection_timeout(5);
    const auto result = http.Get(url.substr(path).c_str());
    return result ? std::make_pair(result->status, result->body) : std::make_pair(0, std::string());
}

class SamplePhotoTest : public ::testing::Test {
protected:
    std::string database() const { return home.path() + "/sample.db"; }
    static Value record(const ServiceRun& run, const std::string& function, const httplib::Params& form = {}) {
        const Value data = sampleData(run.server.rootPath(), function, form, "phone");
        return data.exists() && data["userinfo"].exists() ? data["userinfo"] : data;
    }

    TemporaryHome home;
};

TEST_F(SamplePhotoTest, APhotoUploadedInOneRunShowsByItsAddressAfterARestartOnAnotherPort) {
    const std::string png = Image::withColor(Color::rgb(30, 120, 200), Size{40, 40})->pngData();
    const std::string key = "app/pylox/user/photo/20270515093000.png";
    auto first = std::make_unique<ServiceRun>(database());
    // As run.sh sets the app up: uploads to the service's port, the saved address on the bucket's host.
    ASSERT_FALSE(upload("http://localhost:" + first->port(), {"corvastel", key, "image/png", png}).has_value());
    const std::string saved = "http://corvastel.localhost:" + first->port() + "/" + key;
    EXPECT_EQ(fetch(record(*first, "update_userinfo", {{"img", saved}})["img"].text()).second, png)
        << "shown in the run that took it";
    const std::string elsewhere = "https://cdn.example.com/photo.png";

    // The next run starts while the first still holds its port, so its port is another.
    auto second = std::make_unique<ServiceRun>(database());
    ASSERT_NE(second->port(), first->port());
    first.reset();
    const std::string address = record(*second, "get_userinfo")["img"].text();
    EXPECT_EQ(address.rfind(second->server.rootPath() + "/", 0), 0u) << address;
    const auto [status, body] = fetch(address);
    EXPECT_EQ(status, 200) << address;
    EXPECT_EQ(body, png);

    // An address that is not the service's own is kept as it came, in any run.
    EXPECT_EQ(record(*second, "update_userinfo", {{"img", elsewhere}})["img"].text(), elsewhere);
    second.reset();
    const ServiceRun third(database());
    EXPECT_EQ(record(third, "get_userinfo")["img"].text(), elsewhere);
}

TEST_F(SamplePhotoTest, TheDemoAccountHasAPhotoOfItsOwnThatHoldsAcrossRestarts) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "after a restart");
        const ServiceRun service(database());
        const std::string address = record(service, "bind_user",
                                           {{"mobile", SampleAccountStore::kDemoMobile},
                                            {"password", SampleAccountStore::kDemoPassword}})["img"]
                                        .text();
        ASSERT_EQ(address.rfind(service.server.rootPath() + "/", 0), 0u) << address;
        const auto [status, body] = fetch(address);
        ASSERT_EQ(status, 200) << address;
        const auto photo = Image::fromData(body);
        ASSERT_TRUE(photo) << "a picture";
        EXPECT_EQ(photo->pixelWidth(), photo->pixelHeight()) << "square, as the circle shows it";
        EXPECT_GE(photo->pixelWidth(), 120);
    }
}

}  // namespace
