// What the sample service's reception holds is bounded for the whole process, the requests at its
// workers included: here a stand-in for the workers keeps what it is handed until the test lets it go.
// Past the bytes a request is answered 503 while the API's small requests keep their share; past the
// connections a new one takes the place of the request that has been coming longest, unless every place
// is at a worker; a request no worker can queue is answered 503 at once; and the workers' queue refuses
// past its bound.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/app/SampleRawConnection.h"
#include "tools/sample-service/SampleFormBody.h"
#include "tools/sample-service/SampleReception.h"
#include "tools/sample-service/SampleWorkers.h"

namespace {

constexpr const char* kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

std::string smallRequest() { return "POST /api/get_userinfo HTTP/1.1\r\nContent-Length: 12\r\n\r\nclientcode=c"; }

std::string form(std::size_t bytes) {
    return "POST /api/edit_user_note HTTP/1.1\r\nContent-Length: " + std::to_string(bytes) + "\r\n\r\n" +
           std::string(bytes, 'n');
}

// The workers' stand-in: keeps the requests it is handed, or refuses every one.
class HeldWork {
public:
    explicit HeldWork(bool takes = true) : takes_(takes) { start(); }
    ~HeldWork() {
        answerAll();
        reception.stop();
    }

    std::size_t count() {
        std::lock_guard lock(mutex_);
        return sockets_.size();
    }
    // Waits until the reception has handed over more than `before` requests (true) or `connection` was
    // answered (false).
    bool handedOver(std::size_t before, const SampleRawConnection& connection) {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSamplePatienceMs);
        while (std::chrono::steady_clock::now() < patience) {
            {
                std::unique_lock lock(mutex_);
                if (changed_.wait_for(lock, std::chrono::milliseconds(10), [&] { return sockets_.size() > before; }))
                    return true;
            }
            if (connection.heardWithin(0)) return false;
        }
        return false;
    }
    void answerAll() {
        std::vector<int> sockets;
        {
            std::lock_guard lock(mutex_);
            sockets.swap(sockets_);
        }
        for (int socket : sockets) reception.release(socket, kAnswer);
    }

    SampleReception reception;
    int port = 0;

private:
    void start() {
        port = reception.listen(0);
        reception.setReadTimeout(std::chrono::seconds(300));  // an idle connection stays until the test ends
        reception.start([this](SampleReception::Request& request) {
            if (!takes_) return false;
            std::lock_guard lock(mutex_);
            sockets_.push_back(request.socket);
            changed_.notify_all();
            return true;
        });
    }

    bool takes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> sockets_;
};

std::string statusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

TEST(SampleReceptionTest, BytesHeldAtWorkersCountUntilAnsweredAndLongFormsLeaveRoomForSmallRequests) {
    HeldWork work;
    const std::string longForm = form(SampleFormBody::kMaximumBytes);
    std::vector<std::unique_ptr<SampleRawConnection>> held;
    std::string refusal;
    for (;;) {
        auto connection = std::make_unique<SampleRawConnection>(work.port);
        ASSERT_TRUE(connection->send(longForm));
        if (!work.handedOver(held.size(), *connection)) {
            refusal = connection->reply();
            break;
        }
        held.push_back(std::move(connection));
        ASSERT_LE(held.size() * longForm.size(), SampleReception::kMostHeldBytes) << "past the bound";
    }
    EXPECT_EQ(statusLine(refusal), "HTTP/1.1 503 Service Unavailable");
    EXPECT_GE((held.size() + 1) * longForm.size(), SampleReception::kMostHeldBytes - SampleReception::kKeptForSmall)
        << "refused with room to spare";

    // The share kept for small requests: one still comes through.
    SampleRawConnection small(work.port);
    ASSERT_TRUE(small.send(smallRequest()));
    EXPECT_TRUE(work.handedOver(held.size(), small));

    // Once answered, the bytes are free again.
    work.answerAll();
    for (const auto& connection : held) EXPECT_EQ(statusLine(connection->reply()), "HTTP/1.1 200 OK");
    EXPECT_EQ(statusLine(small.reply()), "HTTP/1.1 200 OK");
    SampleRawConnection again(work.port);
    ASSERT_TRUE(again.send(longForm));
    EXPECT_TRUE(work.handedOver(0, again));
}

TEST(SampleReceptionTest, ANewConnectionTakesTheIdlestPlaceButNeverOneAtAWorker) {
    HeldWork work;
    // Connections that send nothing yet: the slowest trickle, and no request deadline ends them.
    std::vector<std::unique_ptr<SampleRawConnection>> tricklers;
    for (std::size_t i = 0; i < SampleReception::kMostConnections; ++i)
        tricklers.push_back(std::make_unique<SampleRawConnection>(work.port));
    SampleRawConnection whole(work.port);
    ASSERT_TRUE(whole.send(smallRequest()));
    EXPECT_TRUE(work.handedOver(0, whole));
    EXPECT_EQ(statusLine(tricklers.front()->reply()), "HTTP/1.1 503 Service Unavailable") << "the longest coming";
    tricklers.clear();

    // Every place at a worker: a new request is turned away, the held ones are kept.
    std::vector<std::unique_ptr<SampleRawConnection>> atWorkers;
    while (work.count() < SampleReception::kMostConnections) {
        const std::size_t before = work.count();
        atWorkers.push_back(std::make_unique<SampleRawConnection>(work.port));
        ASSERT_TRUE(atWorkers.back()->send(smallRequest()));
        ASSERT_TRUE(work.handedOver(before, *atWorkers.back()));
    }
    SampleRawConnection late(work.port);
    late.send(smallRequest());
    EXPECT_EQ(statusLine(late.reply()), "HTTP/1.1 503 Service Unavailable");
    work.answerAll();
    EXPECT_EQ(statusLine(whole.reply()), "HTTP/1.1 200 OK");
    for (const auto& connection : atWorkers) EXPECT_EQ(statusLine(connection->reply()), "HTTP/1.1 200 OK");
}

TEST(SampleReceptionTest, ARequestNoWorkerCanQueueIsAnswered503AtOnce) {
    HeldWork refusing(false);
    SampleRawConnection connection(refusing.port);
    ASSERT_TRUE(connection.send(smallRequest()));
    EXPECT_EQ(statusLine(connection.reply()), "HTTP/1.1 503 Service Unavailable");
}

TEST(SampleWorkersTest, JobsPastTheQueuesBoundAreRefusedAndTheQueuedOnesRun) {
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    std::atomic<int> ran{0};
    SampleWorkers workers(1, 2);
    std::promise<void> started;
    ASSERT_TRUE(workers.enqueue([&, released] {
        started.set_value();
        released.wait();
        ++ran;
    }));
    started.get_future().wait();  // the one worker is busy: what follows waits in the queue
    EXPECT_TRUE(workers.enqueue([&] { ++ran; }));
    EXPECT_TRUE(workers.enqueue([&] { ++ran; }));
    EXPECT_FALSE(workers.enqueue([&] { ++ran; })) << "past the bound";
    go.set_value();
    workers.stop();
    EXPECT_EQ(ran, 3);
}

}  // namespace
