#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/RemoteImage.h"
#include "tests/support/fixture/DeclaredSize.h"
#include "tests/support/fixture/FolderWatch.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "tests/support/net/RawServer.h"
#include "tests/support/ui/RemoteImageTestApi.h"
#include "tests/ui/ViewTestFixture.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Serves pictures over loopback HTTP: /red.png, /blue.png, /green.png, the faulty ones below and
// /held/N.png (the red picture, once releaseHeld() is called); anything else is 404.
class PictureServer {
public:
    PictureServer() {
        red_ = Image::withColor(Color::rgb(255, 0, 0), Size{3, 2})->pngData();
        blue_ = Image::withColor(Color::rgb(0, 0, 255), Size{2, 2})->pngData();
        server_.set_keep_alive_max_count(1);
        server_.Get("/red.png",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(red_, "image/png"); });
        server_.Get("/blue.png",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(blue_, "image/png"); });
        green_ = Image::withColor(Color::rgb(0, 255, 0), Size{4, 4})->pngData();
        server_.Get("/green.png",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(green_, "image/png"); });
        // Declares 60000 × 60000 in a few hundred bytes.
        huge_ = jpegDeclaring(Image::withColor(Color::black(), Size{16, 16})->jpegData(0.5), 60000, 60000);
        server_.Get("/huge.jpg",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(huge_, "image/jpeg"); });
        // A sound header over more scans than any encoder writes.
        manyScans_ = manyScanJpeg(512, 512, 3000);
        server_.Get("/scans.jpg",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(manyScans_, "image/jpeg"); });
        // A whole file over damaged pixels: a byte of its compressed data changed, so they fail their check.
        damaged_ = red_;
        damaged_[damaged_.find("IDAT") + 6] ^= 0x55;
        server_.Get("/damaged.png",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(damaged_, "image/png"); });
        server_.Get(R"(/held/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& r) {
            ++heldArrived_;
            std::unique_lock lock(heldMutex_);
            heldReleased_.wait(lock, [this] { return released_; });
            r.set_content(red_, "image/png");
        });
        // Counted as the request arrives, so a reply never reaches the client ahead of its count.
        server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests_;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PictureServer() {
        releaseHeld();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_.load(); }
    int heldArrived() const { return heldArrived_.load(); }
    void releaseHeld() {
        {
            const std::lock_guard lock(heldMutex_);
            released_ = true;
        }
        heldReleased_.notify_all();
    }

private:
    httplib::Server server_;
    std::string red_, blue_, green_, huge_, damaged_, manyScans_;
    std::atomic<int> requests_{0};
    std::atomic<int> heldArrived_{0};
    std::mutex heldMutex_;
    std::condition_variable heldReleased_;
    bool released_ = false;  // guarded by heldMutex_
    int port_ = 0;
    std::thread thread_;
};

class ImageViewTest : public ViewTestFixture {
protected:
    TemporaryHome home_;
    PictureServer server_;
};

TEST_F(ImageViewTest, ShowsThePlaceholderUntilThePictureArrives) {
    auto view = std::make_shared<ImageView>(Rect(0, 0, 60, 60));
    auto placeholder = Image::withColor(Color::lightGray());
    std::shared_ptr<Image> delivered;
    int completions = 0;
    view->setImageWithURL(server_.url("/red.png"), placeholder, [&](std::shared_ptr<Image> image) {
        delivered = std::move(image);
        ++completions;
    });
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(view->imageURL(), server_.url("/red.png"));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_NE(view->image(), nullptr);
    EXPECT_EQ(view->image()->pixelWidth(), 3);
    EXPECT_EQ(view->image()->name(), server_.url("/red.png"));
    EXPECT_EQ(delivered, view->image());
    EXPECT_EQ(completions, 1);

    // A missing picture leaves the placeholder and reports null.
    view->setImageWithURL(server_.url("/missing.png"), placeholder,
                          [&](std::shared_ptr<Image> image) { delivered = std::move(image); });
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(delivered, nullptr);
}

TEST_F(ImageViewTest, TheLatestRequestWinsAndAViewGoneMeanwhileIsNoMatter) {
    auto view = std::make_shared<ImageView>();
    view->setImageWithURL(server_.url("/red.png"));
    view->setImageWithURL(server_.url("/blue.png"));
    auto button = std::make_shared<Button>();
    auto own = Image::withColor(Color::black());
    button->setImageWithURL(server_.url("/red.png"));
    button->setImage(own);  // set directly after asking: the download must not overwrite it
    button->setBackgroundImageWithURL(server_.url("/blue.png"), nullptr, ControlState::Highlighted);

    auto gone = std::make_shared<ImageView>();
    bool goneCompleted = false;
    gone->setImageWithURL(server_.url("/red.png"), nullptr,
                          [&](const std::shared_ptr<Image>&) { goneCompleted = true; });
    gone.reset();

    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_NE(view->image(), nullptr);
    EXPECT_EQ(view->image()->name(), server_.url("/blue.png"));
    EXPECT_EQ(button->currentImage(), own);
    ASSERT_NE(button->backgroundImage(ControlState::Highlighted), nullptr);
    EXPECT_EQ(button->backgroundImage(ControlState::Highlighted)->pixelWidth(), 2);
    EXPECT_TRUE(goneCompleted);
}

TEST_F(ImageViewTest, AFetchDecodesOnceAndLaterShowingsShareThePicture) {
    auto first = std::make_shared<ImageView>();
    auto second = std::make_shared<ImageView>();
    first->setImageWithURL(server_.url("/red.png"));
    second->setImageWithURL(server_.url("/red.png"));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_NE(first->image(), nullptr);
    EXPECT_EQ(first->image(), second->image());
    EXPECT_EQ(server_.requests(), 1);
    EXPECT_EQ(RemoteImage::memory().usedBytes(), 3u * 2 * 4);

    auto later = std::make_shared<ImageView>();
    later->setImageWithURL(server_.url("/red.png"));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(later->image(), first->image());

    // Out of memory, the picture comes back from the disk without a request.
    RemoteImage::memory().clear();
    later->setImageWithURL(server_.url("/red.png"));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_NE(later->image(), nullptr);
    EXPECT_NE(later->image(), first->image());
    EXPECT_EQ(later->image()->pixels(), first->image()->pixels());
    EXPECT_EQ(server_.requests(), 1);
}

TEST_F(ImageViewTest, APictureDecodesOnAWorkerOnceAndItsLoadsCompleteInOrder) {
    RemoteImageTestApi::HeldDecodes held;
    std::vector<std::pair<int, std::shared_ptr<Image>>> completed;
    const auto record = [&completed](int load) {
        return [&completed, load](std::shared_ptr<Image> image) { completed.emplace_back(load, std::move(image)); };
    };
    RemoteImage::load(server_.url("/red.png"), record(1));
    RemoteImage::load(server_.url("/red.png"), record(2));
    ASSERT_TRUE(TestEnvironment::runUntil([&] { return held.waiting() == 1; }));
    // From the disk while the first decode is under way: it waits for that decode.
    RemoteImage::load(server_.url("/red.png"), record(3));
    RunLoop::main().runPending();
    EXPECT_TRUE(completed.empty()) << "the main loop runs on while the worker decodes";
    EXPECT_GT(RunLoop::main().externalWorkCount(), 0);

    held.release();
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_EQ(completed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(completed[static_cast<std::size_t>(i)].first, i + 1);
        ASSERT_NE(completed[static_cast<std::size_t>(i)].second, nullptr);
        EXPECT_EQ(completed[static_cast<std::size_t>(i)].second, completed[0].second);
    }
    EXPECT_EQ(held.started(), 1);

    // Held in memory: delivered on a later turn without a decode.
    RemoteImage::load(server_.url("/red.png"), record(4));
    EXPECT_EQ(completed.size(), 3u);
    RunLoop::main().runPending();
    ASSERT_EQ(completed.size(), 4u);
    EXPECT_EQ(completed[3].second, completed[0].second);
    EXPECT_EQ(held.started(), 1);
    EXPECT_EQ(server_.requests(), 1);
}

TEST_F(ImageViewTest, APictureOverTheBudgetOrUndecodableIsAFailedDownloadAndIsNotKept) {
    for (const char* path : {"/huge.jpg", "/damaged.png", "/scans.jpg"}) {
        SCOPED_TRACE(path);
        auto view = std::make_shared<ImageView>();
        auto placeholder = Image::withColor(Color::lightGray());
        bool completed = false;
        std::shared_ptr<Image> delivered = placeholder;
        view->setImageWithURL(server_.url(path), placeholder, [&](std::shared_ptr<Image> image) {
            completed = true;
            delivered = std::move(image);
        });
        ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
        EXPECT_TRUE(completed);
        EXPECT_EQ(delivered, nullptr);
        EXPECT_EQ(view->image(), placeholder);
        EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(server_.url(path))));
    }
    EXPECT_EQ(RemoteImage::memory().usedBytes(), 0u);
}

// A picture of thousands of scans is refused from its bytes as its download is prepared: no file ever
// appears in the picture folder (not even a temporary one), no decode starts, and the URL is not fetched
// again at this launch however often it is asked for.
TEST_F(ImageViewTest, AManyScanPictureIsRefusedBeforeItIsStoredAndFetchedOncePerLaunch) {
    FolderWatch folder(std::filesystem::path(ImageCacheTestApi::diskPath(server_.url("/scans.jpg"))).parent_path());
    RemoteImageTestApi::HeldDecodes held;
    const std::string url = server_.url("/scans.jpg");
    auto placeholder = Image::withColor(Color::lightGray());
    std::vector<std::shared_ptr<ImageView>> views;
    const auto show = [&] {
        views.push_back(std::make_shared<ImageView>());
        views.back()->setImageWithURL(url, placeholder);
    };
    show();
    show();
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    show();
    RemoteImage::cache().prefetch(url);
    int completions = 0;
    RemoteImage::download(
        url, [](std::int64_t, std::int64_t) { FAIL() << "nothing is downloaded"; },
        [&](const std::shared_ptr<Image>& image) { completions += image ? 100 : 1; });
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0) << "refused at once";
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(completions, 1);
    for (const auto& view : views) EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(server_.requests(), 1);
    EXPECT_EQ(held.started(), 0);
    EXPECT_TRUE(folder.appeared().empty());

    // The watch sees a picture that is stored.
    held.release();
    views.front()->setImageWithURL(server_.url("/red.png"));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_NE(views.front()->image(), placeholder);
    EXPECT_FALSE(folder.appeared().empty());
}

// Pictures from a bare socket, each reply sent as the test wrote it (a body cut short of its framing, which
// no HTTP library sends) and the connection closed after it. Requests are counted by path as they arrive.
class RawPictureServer {
public:
    // Before any request for it.
    void serve(const std::string& path, std::string reply) {
        const std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    std::string url(const std::string& path) const { return raw_.url("http", path); }
    int requests(const std::string& path) {
        const std::lock_guard lock(mutex_);
        return requests_[path];
    }

    // A reply with no length, whose body ends when the connection closes.
    static std::string endingOnClose(std::string_view body) {
        return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(body);
    }
    static std::string declaringLength(std::size_t length, std::string_view body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n" + std::string(body);
    }
    // One chunk of `length` bytes, of which `body` is sent.
    static std::string chunked(std::size_t length, std::string_view body) {
        char size[24];
        std::snprintf(size, sizeof size, "%zx", length);
        return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(size) + "\r\n" + std::string(body);
    }

private:
    void answer(int connection) {
        const std::string path = RawServer::requestPath(RawServer::readRequestHead(connection));
        std::string reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        {
            const std::lock_guard lock(mutex_);
            ++requests_[path];
            if (const auto found = replies_.find(path); found != replies_.end()) reply = found->second;
        }
        RawServer::sendAll(connection, reply);
    }

    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::map<std::string, int> requests_;
    RawServer raw_{[this](int connection) { answer(connection); }};
};

// A picture is kept only when it is whole. A body cut short by the connection's close (a reply with no
// length, which the transfer takes as complete), or short of its declared length or of its chunk, is a
// failed load: nothing of it appears in the picture folder, and it is asked for again at the next need,
// at this launch and the next. A half picture an earlier launch kept is removed and fetched whole.
TEST_F(ImageViewTest, APictureCutShortOnTheWireIsAFailedLoadNotKeptAndAskedForAgain) {
    const std::string jpeg = grainyJpegWithRestarts(64, 64, false);
    const std::string png = Image::fromData(jpeg)->pngData();
    const std::string halfJpeg = jpeg.substr(0, jpeg.size() / 2);
    RawPictureServer raw;
    struct Case {
        const char* what;
        std::string path;
        std::string reply;
        bool whole;
    };
    const Case cases[] = {
        {"a JPEG ending on close, cut at half", "/close/half.jpg", RawPictureServer::endingOnClose(halfJpeg), false},
        {"a PNG ending on close, cut at half", "/close/half.png",
         RawPictureServer::endingOnClose(png.substr(0, png.size() / 2)), false},
        {"a JPEG short of its length", "/length/half.jpg", RawPictureServer::declaringLength(jpeg.size(), halfJpeg),
         false},
        {"a JPEG short of its chunk", "/chunked/half.jpg", RawPictureServer::chunked(jpeg.size(), halfJpeg), false},
        {"a whole JPEG ending on close", "/close/whole.jpg", RawPictureServer::endingOnClose(jpeg), true},
        {"a whole JPEG whose half an earlier launch kept", "/close/kept.jpg", RawPictureServer::endingOnClose(jpeg),
         true},
    };
    const std::string kept = ImageCacheTestApi::diskPath(raw.url("/close/kept.jpg"));
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path());
    ASSERT_TRUE(AtomicFile::write(kept, halfJpeg));
    FolderWatch folder(std::filesystem::path(kept).parent_path());
    for (const Case& c : cases) raw.serve(c.path, c.reply);

    auto placeholder = Image::withColor(Color::lightGray());
    // Shows each picture in a view of its own; what each completion heard.
    const auto showAll = [&] {
        std::vector<std::shared_ptr<ImageView>> views;
        auto heard = std::make_shared<std::vector<std::shared_ptr<Image>>>(std::size(cases), placeholder);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            views.push_back(std::make_shared<ImageView>());
            views.back()->setImageWithURL(raw.url(cases[i].path), placeholder,
                                          [heard, i](std::shared_ptr<Image> image) { (*heard)[i] = std::move(image); });
        }
        EXPECT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].what);
            if (cases[i].whole) {
                EXPECT_NE((*heard)[i], nullptr);
                EXPECT_NE(views[i]->image(), placeholder);
            } else {
                EXPECT_EQ((*heard)[i], nullptr) << "a failed load";
                EXPECT_EQ(views[i]->image(), placeholder);
            }
        }
    };

    showAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(raw.requests(c.path), 1);
        const std::string name = std::filesystem::path(ImageCacheTestApi::diskPath(raw.url(c.path))).filename();
        const auto appeared = folder.appeared();
        const bool written = std::any_of(appeared.begin(), appeared.end(), [&name](const std::string& seen) {
            return seen.find(name) != std::string::npos;
        });
        EXPECT_EQ(written, c.whole) << "only a whole picture is written, even for a moment";
        if (c.whole) EXPECT_EQ(AtomicFile::readAll(ImageCacheTestApi::diskPath(raw.url(c.path))), jpeg);
    }

    // Asked for again at the next need: at this launch, and at the next.
    showAll();
    environment.restartProcess();
    showAll();
    for (const Case& c : cases) EXPECT_EQ(raw.requests(c.path), c.whole ? 1 : 3) << c.what;
}

// A view that shows something else (or goes) before its picture's decode starts drops the decode; the
// picture stays on the disk for a view that asks later.
TEST_F(ImageViewTest, ADecodeNobodyWaitsForWhenItsTurnComesIsDropped) {
    RemoteImageTestApi::HeldDecodes held;
    // Both workers held by two other pictures.
    auto red = std::make_shared<ImageView>(), blue = std::make_shared<ImageView>();
    red->setImageWithURL(server_.url("/red.png"));
    blue->setImageWithURL(server_.url("/blue.png"));
    ASSERT_TRUE(TestEnvironment::runUntil([&] { return held.waiting() == 2; }));
    // The green picture is stored and its decode waits its turn (or is yet to be asked for): one of its
    // views turns to another picture, one goes. Either way, nobody waits for it when its turn comes.
    const std::string green = server_.url("/green.png");
    auto turned = std::make_shared<ImageView>(), gone = std::make_shared<ImageView>();
    auto heard = Image::withColor(Color::lightGray());
    bool goneHeard = false;
    turned->setImageWithURL(green, nullptr, [&](std::shared_ptr<Image> image) { heard = std::move(image); });
    gone->setImageWithURL(green, nullptr, [&](const std::shared_ptr<Image>&) { goneHeard = true; });
    ASSERT_TRUE(TestEnvironment::runUntil([&] { return RemoteImage::cache().holds(green); }));
    turned->setImage(Image::withColor(Color::black()));
    gone.reset();

    held.release();
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(held.started(), 2) << "the green picture's decode was dropped";
    EXPECT_EQ(heard, nullptr) << "its completion hears that nothing came";
    EXPECT_TRUE(goneHeard);
    EXPECT_EQ(turned->image()->name(), "color:#000000");

    auto later = std::make_shared<ImageView>();
    later->setImageWithURL(green);
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    ASSERT_NE(later->image(), nullptr);
    EXPECT_EQ(later->image()->pixelWidth(), 4);
    EXPECT_EQ(held.started(), 3);
    EXPECT_EQ(server_.requests(), 3) << "read back from the disk";
}

// Pictures are downloaded two at a time: a third waits for a download of its own, and is never fetched
// when nobody waits for it any more by its turn; the ones after it still are.
TEST_F(ImageViewTest, DownloadsRunTwoAtATimeAndOneNobodyWaitsForByItsTurnIsNotFetched) {
    std::vector<std::shared_ptr<ImageView>> views;
    for (int i = 1; i <= 3; ++i) {
        views.push_back(std::make_shared<ImageView>());
        views.back()->setImageWithURL(server_.url("/held/" + std::to_string(i) + ".png"));
    }
    ASSERT_TRUE(TestEnvironment::runUntil([&] { return server_.heldArrived() == 2; }));
    views[2]->setImage(Image::withColor(Color::black()));
    auto after = std::make_shared<ImageView>();
    after->setImageWithURL(server_.url("/blue.png"));

    server_.releaseHeld();
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(server_.heldArrived(), 2) << "the third was not fetched";
    EXPECT_EQ(server_.requests(), 3);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(views[static_cast<std::size_t>(i)]->image(), nullptr);
        EXPECT_EQ(views[static_cast<std::size_t>(i)]->image()->pixelWidth(), 3);
    }
    EXPECT_EQ(views[2]->image()->name(), "color:#000000");
    ASSERT_NE(after->image(), nullptr);
    EXPECT_EQ(after->image()->pixelWidth(), 2);
}

}  // namespace
