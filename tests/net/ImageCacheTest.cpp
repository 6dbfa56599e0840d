// The image cache against a loopback server, in a temporary app home.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "platform/net/ImageCache.h"
#include "platform/net/Sha256.h"
#include "tests/support/fixture/GzipBomb.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr char kImageBytes[] = "\x89PNG\r\n\x1a\n\0\0image";
const std::string kImage(kImageBytes, sizeof kImageBytes - 1);

// A picture that asks too much of the decoder.
const std::string kRefusedImage = kImage + "(thousands of scans)";

// The picture check of these tests: a PNG signature, and kRefusedImage refused (the decoder's own check is
// the ui layer's).
ImageCache::Verdict looksLikePng(std::string_view bytes) {
    if (!bytes.starts_with(kImage.substr(0, 8))) return ImageCache::Verdict::NotAPicture;
    return bytes == kRefusedImage ? ImageCache::Verdict::Refused : ImageCache::Verdict::Keep;
}

struct Loaded {
    std::optional<std::string> bytes;
    int calls = 0;
};

class ImageCacheTest : public ::testing::Test {
protected:
    ImageCacheTest() {
        server.handlers().Get(R"(/img/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kImage, "image/png");
        });
        server.handlers().Get("/empty", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "image/png");
        });
        server.handlers().Get("/page.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>not a picture</html>", "image/png");
        });
        server.handlers().Get("/refused.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kRefusedImage, "image/png");
        });
        server.start();
        // The cache has started up (removed what unfinished writes left) before a test writes there.
        ImageCacheTestApi::waitForRunner(cache);
    }

    std::shared_ptr<Loaded> load(const std::string& url) { return load(url, cache); }
    static std::shared_ptr<Loaded> load(const std::string& url, ImageCache& from) {
        auto loaded = std::make_shared<Loaded>();
        from.load(url, [loaded](const std::optional<std::string>& bytes) {
            loaded->bytes = bytes;
            ++loaded->calls;
        });
        EXPECT_EQ(loaded->calls, 0) << "called inside load()";
        return loaded;
    }

    std::vector<std::string> cachedFiles() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/Caches/images", ignored))
            names.push_back(entry.path().filename().string());
        return names;
    }

    RunLoop loop;
    TemporaryHome home;
    TestServer server;
    HttpClient client{loop};
    ImageCache cache{looksLikePng, client, loop};
};

TEST_F(ImageCacheTest, ADownloadIsStoredOnDiskUnderTheHashOfItsUrlOnly) {
    EXPECT_EQ(Sha256::hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const std::string url = server.url("/img/a.png?name=../../../evil.sh");
    auto loaded = load(url);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    ASSERT_EQ(loaded->calls, 1);
    EXPECT_EQ(loaded->bytes, kImage);
    const auto files = cachedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0], std::regex("[0-9a-f]{64}")));
    EXPECT_EQ(files[0], Sha256::hex(url));
    EXPECT_EQ(AtomicFile::readAll(ImageCacheTestApi::diskPath(url)), kImage);
}

TEST_F(ImageCacheTest, ADownloadIsCheckedAndWrittenOffTheMainThreadBeforeItsLoadHearsOfIt) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> checkedOn;
    std::mutex guard;
    ImageCache watched{[&](std::string_view bytes) {
                           const std::lock_guard lock(guard);
                           checkedOn.push_back(std::this_thread::get_id());
                           return looksLikePng(bytes);
                       },
                       client, loop};
    const std::string url = server.url("/img/off-main.png");
    bool onDiskFirst = false;
    watched.load(url, [&](const std::optional<std::string>& bytes) {
        onDiskFirst = bytes && AtomicFile::readAll(ImageCacheTestApi::diskPath(url)) == kImage;
    });
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    EXPECT_TRUE(onDiskFirst);
    const std::lock_guard lock(guard);
    ASSERT_EQ(checkedOn.size(), 1u);
    EXPECT_NE(checkedOn[0], mainThread);
}

TEST_F(ImageCacheTest, LaterLoadsReadTheFileOnAnotherThreadWithoutARequest) {
    const std::string url = server.url("/img/b.png");
    load(url);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    ASSERT_EQ(server.paths().size(), 1u);

    // The main thread only looks; the read is a job for a worker.
    EXPECT_TRUE(cache.holds(url));
    EXPECT_FALSE(cache.holds(server.url("/img/never.png")));
    std::optional<std::string> fromDisk;
    std::thread([read = cache.reader(url), &fromDisk] { fromDisk = read(); }).join();
    EXPECT_EQ(fromDisk, kImage);
    cache.prefetch(url);

    ImageCache freshCache(looksLikePng, client, loop);
    EXPECT_EQ(freshCache.reader(url)(), kImage);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(server.paths().size(), 1u);

    // A file its reader could not decode after all is forgotten: the next load asks again.
    cache.remove(url);
    EXPECT_FALSE(cache.reader(url)());
    load(url);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(server.paths().size(), 2u);
}

TEST_F(ImageCacheTest, FailuresGiveNothingAndLeaveNothingCached) {
    const std::string missing = server.url("/missing.png");
    const std::string empty = server.url("/empty");
    const std::string notPicture = server.url("/page.png");
    const std::vector<std::string> urls = {"",
                                           "file:///etc/passwd",
                                           "ftp://127.0.0.1/x.png",
                                           "javascript:alert(1)",
                                           "/img/relative.png",
                                           missing,
                                           empty,
                                           notPicture};
    std::vector<std::shared_ptr<Loaded>> results;
    results.reserve(urls.size());
    for (const auto& url : urls) results.push_back(load(url));
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(results[i]->calls, 1);
        EXPECT_FALSE(results[i]->bytes);
        EXPECT_FALSE(cache.reader(urls[i])());
    }
    // Only the web URLs were asked for.
    auto asked = server.paths();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/empty", "/missing.png", "/page.png"}));
    EXPECT_TRUE(cachedFiles().empty());
}

// A refused body is a failed load that leaves no file, and its URL is not asked for again at this launch;
// a body that is no picture (an error page) is asked for again.
TEST_F(ImageCacheTest, ARefusedUrlIsAskedForOncePerLaunch) {
    const std::string refused = server.url("/refused.png");
    const std::string page = server.url("/page.png");
    std::vector<std::shared_ptr<Loaded>> results{load(refused), load(refused), load(page)};
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    results.push_back(load(refused));
    cache.prefetch(refused);
    results.push_back(load(page));
    EXPECT_EQ(loop.externalWorkCount(), 1) << "only the page is asked for again";
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    for (const auto& result : results) {
        EXPECT_EQ(result->calls, 1);
        EXPECT_FALSE(result->bytes);
    }
    EXPECT_TRUE(cachedFiles().empty());
    auto asked = server.paths();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/page.png", "/page.png", "/refused.png"}));

    // The next launch asks once more.
    ImageCache nextLaunch(looksLikePng, client, loop);
    load(refused, nextLaunch);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(server.paths().size(), 4u);
}

TEST_F(ImageCacheTest, LoadsOfOneUrlInFlightShareOneRequest) {
    const std::string url = server.url("/img/c.png");
    cache.prefetch(url);
    auto first = load(url);
    auto second = load(url);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(first->bytes, kImage);
    EXPECT_EQ(second->bytes, kImage);
    EXPECT_EQ(server.paths().size(), 1u);
    EXPECT_EQ(cache.reader(url)(), kImage);
}

// A body that inflates past the picture cap (HTTP gzip) ends its download early and is not cached.
TEST_F(ImageCacheTest, APictureInflatingPastTheCapEndsEarlyAndIsNotCached) {
    TestServer bombs;
    const GzipBomb bomb(std::uint64_t{64} << 30);  // 64 GiB of zeros in 64 MiB
    bomb.serve(bombs.handlers(), "/bomb.png", "image/png");
    bombs.start();
    ImageCache capped(looksLikePng, client, loop, std::size_t{1} << 20);
    auto loaded = load(bombs.url("/bomb.png"), capped);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(loaded->calls, 1);
    EXPECT_FALSE(loaded->bytes);
    EXPECT_FALSE(capped.reader(bombs.url("/bomb.png"))());
    EXPECT_TRUE(cachedFiles().empty());
    EXPECT_LT(bomb.sent(), bomb.size() / 4) << "the download ended early";
}

// A cached file that is longer than the cap, or no picture, is removed unread and fetched again.
TEST_F(ImageCacheTest, ABadCachedFileIsRemovedNotReadAgain) {
    constexpr std::size_t kCap = 64;
    ImageCache capped(looksLikePng, client, loop, kCap);
    ImageCacheTestApi::waitForRunner(capped);
    const std::string tooLong = server.url("/img/long.png");
    const std::string notPicture = server.url("/img/page.png");
    ASSERT_TRUE(AtomicFile::write(ImageCacheTestApi::diskPath(tooLong), kImage + std::string(kCap, 'x')));
    ASSERT_TRUE(AtomicFile::write(ImageCacheTestApi::diskPath(notPicture), "<html>"));

    for (const std::string& url : {tooLong, notPicture}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(capped.reader(url)());
        EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(url)));
        auto loaded = load(url, capped);
        ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
        EXPECT_EQ(loaded->bytes, kImage) << "fetched again";
        EXPECT_EQ(AtomicFile::readAll(ImageCacheTestApi::diskPath(url)), kImage);
    }
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/img/long.png", "/img/page.png"}));
}

// The files hold at most their bound in bytes; the least recently stored or read go first.
TEST_F(ImageCacheTest, TheFilesOnDiskAreBoundedLeastRecentlyUsedFirst) {
    ImageCache bounded(looksLikePng, client, loop, ImageCache::kDefaultMaximumPictureBytes, 3 * kImage.size());
    const auto url = [this](int i) { return server.url("/img/" + std::to_string(i) + ".png"); };
    // Stored a minute apart, oldest first.
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 1; i <= 3; ++i) {
        load(url(i), bounded);
        ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
        std::filesystem::last_write_time(ImageCacheTestApi::diskPath(url(i)), start + std::chrono::minutes(i));
    }
    EXPECT_EQ(cachedFiles().size(), 3u);

    // Reading the oldest makes it the most recent: the second goes when a fourth arrives.
    EXPECT_EQ(bounded.reader(url(1))(), kImage);
    load(url(4), bounded);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::filesystem::exists(ImageCacheTestApi::diskPath(url(i))), i != 2) << i;
}

// Replies never wait behind a picture: while the picture cache's runner is held (a long write, say), an
// API reply is prepared and delivered; the picture arrives once the runner goes on.
TEST_F(ImageCacheTest, AnApiReplyIsPreparedWhileAPicturesWriteIsHeld) {
    HeldRunner held(ImageCacheTestApi::runner(cache));
    const std::string url = server.url("/img/held.png");
    auto picture = load(url);

    HttpRequest request;
    request.url = server.url("/img/api");
    request.prepare = [](HttpResponse& response) { response.prepared = response.body.size(); };
    std::optional<std::size_t> prepared;
    client.send(
        std::move(request),
        [&](const HttpResponse& response) { prepared = std::any_cast<std::size_t>(response.prepared); },
        [](const HttpError& error) { ADD_FAILURE() << error.message; });
    for (const auto deadline = TestDeadline::fromNow(); !prepared && std::chrono::steady_clock::now() < deadline;) {
        loop.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(prepared, kImage.size());
    EXPECT_EQ(picture->calls, 0);
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(url)));

    held.release();
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(picture->bytes, kImage);
    EXPECT_EQ(AtomicFile::readAll(ImageCacheTestApi::diskPath(url)), kImage);
}

// As it is made, a cache removes what a write the process did not finish left in its folder, and learns
// what the files there hold: they count towards its bound from the first store on.
TEST_F(ImageCacheTest, StartingUpRemovesLeftoversAndCountsTheFilesFound) {
    const auto url = [this](int i) { return server.url("/img/" + std::to_string(i) + ".png"); };
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(AtomicFile::write(ImageCacheTestApi::diskPath(url(i)), kImage));
        std::filesystem::last_write_time(ImageCacheTestApi::diskPath(url(i)), start + std::chrono::minutes(i));
    }
    const std::filesystem::path folder = std::filesystem::path(ImageCacheTestApi::diskPath(url(1))).parent_path();
    const std::filesystem::path leftover = folder / ("." + Sha256::hex(url(3)) + ".Ab12Cd");
    std::ofstream(leftover) << "half a picture";

    ImageCache bounded(looksLikePng, client, loop, ImageCache::kDefaultMaximumPictureBytes, 2 * kImage.size());
    ImageCacheTestApi::waitForRunner(bounded);
    EXPECT_FALSE(std::filesystem::exists(leftover));

    load(url(3), bounded);
    ASSERT_TRUE(loop.runUntilIdle(TestDeadline::kSeconds));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(std::filesystem::exists(ImageCacheTestApi::diskPath(url(i))), i != 1) << i;
    EXPECT_EQ(cachedFiles().size(), 2u);
}

}  // namespace
