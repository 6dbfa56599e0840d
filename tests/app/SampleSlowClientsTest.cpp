// Slow clients never starve the sample service: with twenty connections trickling a form body to the API
// a byte a second, twenty trickling their heads and twenty trickling the body of an upload with a wrong
// signature (each opened again as soon as the service has answered it), and two signed uploads trickling
// too, an API request made every half second for a minute is answered every time, and a photo uploaded
// in the middle is stored. Each trickling request is answered with its kind's refusal: the API's
// timeout, the wrong signature, the storage's timeout. How fast the answers come is
// bench/sample_service_bench's to measure.

#include <gtest/gtest.h>
#include <httplib.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/SampleRawConnection.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kKeyId = "key-id";
constexpr const char* kSecret = "s3cret";
constexpr std::size_t kSignedLength = 64 * 1024;  // one second more than an API request at the floor rate

enum class Kind { FormBody, Head, WrongSignature, SignedUpload };

// What a trickling connection sends before its first trickled byte.
std::string opening(Kind kind, int index) {
    const std::string key = "slow/" + std::to_string(index) + ".png";
    switch (kind) {
    case Kind::FormBody:
        return "POST /api/get_test_baseinfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
               "application/x-www-form-urlencoded\r\nContent-Length: 1000\r\n\r\nclientcode=";
    case Kind::Head: return "POST /api/get_userinfo HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    case Kind::WrongSignature: return sampleUploadHead("photos", key, 1024 * 1024, kKeyId, "guessed");
    case Kind::SignedUpload: return sampleUploadHead("photos", key, kSignedLength, kKeyId, kSecret);
    }
    return {};
}

struct Answer {
    Kind kind;
    std::string reply;
};

// Connections that send their requests a byte a second, each opened again on the second after the
// service has answered it.
class Tricklers {
public:
    Tricklers(int port, const std::map<Kind, int>& counts) : port_(port) {
        for (const auto& [kind, count] : counts)
            for (int i = 0; i < count; ++i) slots_.push_back(Slot{kind, static_cast<int>(slots_.size()), {}});
        thread_ = std::thread([this] { run(); });
    }
    ~Tricklers() {
        stopping_ = true;
        thread_.join();
    }
    Tricklers(const Tricklers&) = delete;
    Tricklers& operator=(const Tricklers&) = delete;

    std::vector<Answer> answers() {
        std::lock_guard lock(mutex_);
        return answers_;
    }

private:
    struct Slot {
        Kind kind;
        int index;
        std::unique_ptr<SampleRawConnection> connection;
    };

    void open(Slot& slot) {
        slot.connection = std::make_unique<SampleRawConnection>(port_);
        slot.connection->send(opening(slot.kind, slot.index));
    }

    void run() {
        Clock::time_point tick = Clock::now();
        std::vector<pollfd> polled;
        while (!stopping_) {
            if (Clock::now() >= tick) {
                tick += std::chrono::seconds(1);
                for (Slot& slot : slots_) {
                    if (slot.connection) slot.connection->send("a");
                    else open(slot);
                }
            }
            polled.clear();
            for (const Slot& slot : slots_)
                polled.push_back({slot.connection ? slot.connection->descriptor() : -1, POLLIN, 0});
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(tick - Clock::now()).count();
            poll(polled.data(), polled.size(), static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                if (polled[i].revents == 0) continue;
                Slot& slot = slots_[i];
                std::string reply = slot.connection->reply();
                slot.connection.reset();
                std::lock_guard lock(mutex_);
                answers_.push_back({slot.kind, std::move(reply)});
            }
        }
    }

    int port_;
    std::vector<Slot> slots_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<Answer> answers_;
    std::thread thread_;
};

TEST(SampleSlowClientsTest, TricklingClientsNeverKeepTheApiOrAPhotoUploadFromTheirAnswers) {
    TemporaryHome home;
    SampleStore store(home.path() + "/sample.db");
    store.objects().setAccessKey(kKeyId, kSecret);
    SampleServer server(store);
    const int port = server.start(0);

    Tricklers tricklers(port,
                        {{Kind::FormBody, 20}, {Kind::Head, 20}, {Kind::WrongSignature, 20}, {Kind::SignedUpload, 2}});
    std::this_thread::sleep_for(std::chrono::seconds(1));  // all of them under way

    constexpr int kRequests = 120;  // one every half second for a minute
    const std::string photo(200 * 1024, 'p');
    std::string photoReply;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kRequests; ++i) {
        std::this_thread::sleep_until(start + i * std::chrono::milliseconds(500));
        if (i == kRequests / 2) {
            SampleRawConnection upload(port);
            upload.send(sampleUploadHead("photos", "app/photo.png", photo.size(), kKeyId, kSecret) + photo);
            photoReply = upload.reply();
        }
        httplib::Client client = loopbackClient(server.rootPath());
        const auto result = client.Post("/api/get_test_baseinfo", httplib::Params{{"clientcode", "c1"}});
        EXPECT_TRUE(result && result->status == 200) << "request " << i;
    }

    EXPECT_EQ(photoReply.rfind("HTTP/1.1 200", 0), 0u) << photoReply.substr(0, 200);
    httplib::Client client = loopbackClient(server.rootPath());
    const auto stored = client.Get("/photos/app/photo.png");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, photo);

    // Every kind was answered with its error.
    struct Expected {
        Kind kind;
        const char* status;
        const char* code;  // the storage's error, for an upload
        const char* what;
    };
    const Expected expected[] = {
        {Kind::FormBody, "408", nullptr, "a trickling form body"},
        {Kind::Head, "408", nullptr, "a trickling head"},
        {Kind::WrongSignature, "403", "SignatureDoesNotMatch", "an upload with a wrong signature"},
        {Kind::SignedUpload, "400", "RequestTimeout", "a trickling signed upload"},
    };
    const std::vector<Answer> answers = tricklers.answers();
    for (const Expected& e : expected) {
        int count = 0;
        for (const Answer& answer : answers) {
            if (answer.kind != e.kind) continue;
            ++count;
            const std::string line = answer.reply.substr(0, answer.reply.find("\r\n"));
            if (e.code) EXPECT_TRUE(sampleRefusedWith(answer.reply, e.status, e.code)) << e.what << ": " << line;
            else EXPECT_EQ(answer.reply.rfind(std::string("HTTP/1.1 ") + e.status, 0), 0u) << e.what << ": " << line;
        }
        EXPECT_GT(count, 0) << e.what << " was never answered";
    }
}

}  // namespace
