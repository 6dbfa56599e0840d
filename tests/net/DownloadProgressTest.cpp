// Download progress through the HTTP client and the image cache, against a loopback server that sends its
// body in pieces (a test may hold the rest of it until the first piece is reported): reports on the loop's
// thread, growing to the whole body, all before the result; loads sharing a download all hear it; a stored
// picture is not downloaded again; a body of unsaid length.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/ImageCache.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr std::size_t kBodySize = std::size_t{96} * 1024;
constexpr std::size_t kPiece = std::size_t{16} * 1024;

// The sized body's pieces after the first wait while held.
class PieceGate {
public:
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    void waitWhileHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !held_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
};

struct Download {
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    std::size_t reportsBeforeResult = 0;
    std::optional<std::string> bytes;
    bool done = false;
    bool offThread = false;
};

class DownloadProgressTest : public ::testing::Test {
protected:
    DownloadProgressTest() {
        const std::string body(kBodySize, 'x');
        server.handlers().Get("/sized.png", [body, gate = gate](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(body.size(), "image/png",
                                          [body, gate](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset > 0) gate->waitWhileHeld();
                                              sink.write(body.data() + offset, std::min(kPiece, body.size() - offset));
                                              return true;
                                          });
        });
        server.handlers().Get("/unsized.png", [body](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("image/png", [body](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= body.size()) {
                    sink.done();
                    return true;
                }
                sink.write(body.data() + offset, std::min(kPiece, body.size() - offset));
                return true;
            });
        });
        server.start();
    }
    ~DownloadProgressTest() override { gate->release(); }

    // Runs the loop until `done` holds, for a download held on the server; the bound only ends a hang.
    bool runUntil(const std::function<bool()>& done) {
        for (const auto deadline = TestDeadline::fromNow(); !done() && std::chrono::steady_clock::now() < deadline;) {
            loop.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::shared_ptr<Download> load(const std::string& path) {
        auto download = std::make_shared<Download>();
        const std::thread::id main = std::this_thread::get_id();
        cache.load(
            server.url(path),
            [download](const std::optional<std::string>& bytes) {
                download->bytes = bytes;
                download->reportsBeforeResult = download->reports.size();
                download->done = true;
            },
            [download, main](std::int64_t received, std::int64_t expected) {
                download->offThread = download->offThread || std::this_thread::get_id() != main;
                download->reports.emplace_back(received, expected);
            });
        EXPECT_TRUE(download->reports.empty()) << "reported inside load()";
        return download;
    }

    RunLoop loop;
    TemporaryHome home;
    std::shared_ptr<PieceGate> gate = std::make_shared<PieceGate>();
    TestServer server;
    HttpClient client{loop};
    // Any body is a picture here: the download is what is looked at.
    ImageCache cache{[](std::string_view) { return ImageCache::Verdict::Keep; }, client, loop};
};

TEST_F(DownloadProgressTest, ReportsGrowToTheWholeBodyOnTheLoopsThreadBeforeTheResult) {
    // The rest of the body waits until its first piece is reported, so the client sees it come in pieces.
    gate->hold();
    auto download = load("/sized.png");
    ASSERT_TRUE(runUntil([&] { return !download->reports.empty() && download->reports.back().first > 0; }));
    EXPECT_FALSE(download->done);
    gate->release();
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    ASSERT_TRUE(download->done);
    ASSERT_TRUE(download->bytes);
    EXPECT_EQ(download->bytes->size(), kBodySize);
    EXPECT_FALSE(download->offThread);
    ASSERT_GE(download->reports.size(), 2u) << "the body came in pieces";
    EXPECT_EQ(download->reportsBeforeResult, download->reports.size()) << "nothing is reported after the result";
    for (std::size_t i = 1; i < download->reports.size(); ++i) {
        EXPECT_GE(download->reports[i].first, download->reports[i - 1].first);
        EXPECT_NE(download->reports[i], download->reports[i - 1]) << "a report repeats nothing";
    }
    const auto expected = static_cast<std::int64_t>(kBodySize);
    EXPECT_EQ(download->reports.back(), std::make_pair(expected, expected));
    for (const auto& [received, total] : download->reports) {
        if (received > 0) {
            EXPECT_EQ(total, expected) << "the length is known once the body arrives";
        }
    }
}

TEST_F(DownloadProgressTest, LoadsSharingADownloadAllHearItAndAStoredPictureIsNotDownloadedAgain) {
    auto first = load("/sized.png");
    auto second = load("/sized.png");
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(server.paths().size(), 1u);
    ASSERT_TRUE(first->bytes && second->bytes);
    EXPECT_FALSE(first->reports.empty());
    EXPECT_EQ(first->reports, second->reports);

    // On the disk now: read from there (by a worker, with nothing to report), never downloaded again.
    EXPECT_TRUE(cache.holds(server.url("/sized.png")));
    EXPECT_EQ(cache.reader(server.url("/sized.png"))(), first->bytes);
    cache.prefetch(server.url("/sized.png"));
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(server.paths().size(), 1u);
}

TEST_F(DownloadProgressTest, ABodyOfUnsaidLengthReportsNothingExpected) {
    auto download = load("/unsized.png");
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    ASSERT_TRUE(download->bytes);
    EXPECT_EQ(download->bytes->size(), kBodySize);
    ASSERT_FALSE(download->reports.empty());
    for (const auto& report : download->reports) EXPECT_EQ(report.second, 0);
    EXPECT_EQ(download->reports.back().first, static_cast<std::int64_t>(kBodySize));
}

TEST_F(DownloadProgressTest, TheClientHoldsTheProgressCallbackOnlyUntilTheOutcome) {
    auto holder = std::make_shared<int>(0);
    HttpRequest request;
    request.url = server.url("/sized.png");
    int reports = 0;
    request.progress = [holder, &reports](std::int64_t, std::int64_t) { ++reports; };
    bool answered = false;
    client.send(
        std::move(request), [&](const HttpResponse&) { answered = true; }, [&](const HttpError&) { answered = true; });
    EXPECT_EQ(holder.use_count(), 2);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_TRUE(answered);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(holder.use_count(), 1) << "released once the outcome ran";
}

}  // namespace
