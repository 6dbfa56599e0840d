// Peak resident memory while pictures show, against the budgets: a practice suite of 300 questions with
// one 3 MiB picture each (a different address each), paged through from the first question to the last
// on the practice screen, slowly (each page settled: its pictures fetched or read, and decoded) and fast
// (each page shown for one frame's time, 16 ms, before the next, the pictures left to catch up), with the
// pictures fetched as the pages come near and with the pictures already in the disk cache (as an earlier
// launch leaves them); and a guides list of 300 messages with one 3 MiB picture each, scrolled through so
// that each picture shows in turn. The fixture service and a picture server answer over loopback in the
// same process. Each case runs in a child process of its own; the figure is the child's peak resident
// size (VmHWM), whole, and above what it held once set up. At the end: whether each fast swipe stayed
// within the peak of the slow one through the same pictures.
// Run on a Release build without sanitizers, pinned (`taskset -c 0,1`): a fast swipe's figure moves with
// how much the workers (and, for fetched pictures, the disk writes) get done in its frames.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/ProcessStatus.h"
#include "bench/SampleSuite.h"
#include "bench/SharedBody.h"
#include "core/AppUtils.h"
#include "core/ScreenRegistry.h"
#include "home/GuideMsgList.h"
#include "home/GuideViewController.h"
#include "home/HomeScreens.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMemoryCache.h"
#include "platform/ui/Localization.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "practice/ExerciseStarter.h"
#include "practice/PracticeScreens.h"
#include "practice/YDCSViewController.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1024} * 1024;
constexpr int kPictures = 300;
constexpr double kTargetMiB = 300;

// A photo-like JPEG of about 3 MiB (2048 × 1536, 12 MiB decoded): noise over a gradient, which
// compresses as poorly as a detailed photo.
std::string threeMegabyteJpeg() {
    constexpr int kWidth = 2048, kHeight = 1536;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    std::mt19937 noise(7);  // NOLINT(cert-msc51-cpp): the same picture every run
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t n = noise() & 0xffffff;
            pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
                0xff000000u | (static_cast<std::uint32_t>(x * 150 / kWidth) << 16) |
                (static_cast<std::uint32_t>(y * 150 / kHeight) << 8) | n;
        }
    // The quality that brings it to about 3 MiB.
    return Image::withPixels(kWidth, kHeight, std::move(pixels))->jpegData(0.95);
}

// The app's process-wide set-up over a fixture service and a picture server, in a fresh app home.
struct Stage {
    Stage() {
        Localization::setTable({});
        AppUtils& utils = AppUtils::sharedAppUtils();
        utils.setKAPI_BASE_URL(service.rootPath());
        utils.setKAPI_METHOD(service.apiFunctions());
        utils.setKAPI_KEY("pylox");
        pictures.handlers().Get(R"(/pic/(\d+)\.jpg)", [this](const httplib::Request&, httplib::Response& response) {
            serveShared(response, jpeg, "image/jpeg");
        });
        pictures.start();
        navigation = NavigationController::create(std::make_shared<ViewController>());
        window = std::make_shared<Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        RunLoop::main().runPending();
    }
    std::string url(int i) const { return pictures.url("/pic/" + std::to_string(i) + ".jpg"); }
    // Every picture in the disk cache, as an earlier launch leaves them: one file, linked under each
    // picture's name, so the disk holds 3 MiB however many pictures there are.
    void storeAhead() const {
        const std::filesystem::path first = ImageCacheTestApi::diskPath(url(1));
        std::filesystem::create_directories(first.parent_path());
        std::ofstream(first, std::ios::binary) << *jpeg;
        for (int i = 2; i <= kPictures; ++i)
            std::filesystem::create_hard_link(first, ImageCacheTestApi::diskPath(url(i)));
    }
    // Pictures asked of the server so far.
    int fetched() { return static_cast<int>(pictures.paths().size()); }
    // Runs what is due and the replies in flight, laying the screen out as the painter would.
    void settle() const {
        RunLoop::main().advance(1);
        RunLoop::main().runUntilIdle(600);
        window->layoutIfNeeded();
        RunLoop::main().runUntilIdle(600);
    }

    TestEnvironment environment;
    TemporaryHome home;
    FixtureService service;
    TestServer pictures;
    std::shared_ptr<const std::string> jpeg = std::make_shared<const std::string>(threeMegabyteJpeg());
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<Window> window;
};

Value suiteOfPictures(const Stage& stage) {
    Value infos = Value::array();
    for (int i = 1; i <= kPictures; ++i)
        infos.append(Value::dictionary(
            {{"info_status", false},
             {"questions", Value::array({Value::dictionary(
                               {{"qid", 1000 + i},
                                {"no", i},
                                {"no_g", i},
                                {"type", 1},
                                {"correct", Value::array({"A"})},
                                {"content", "第" + std::to_string(i) + "题：看图作答。"},
                                {"img", Value::dictionary({{"url", stage.url(i)}, {"width", 345}, {"height", 259}})},
                                {"opt", Value::array({Value::dictionary({{"k", "A"}, {"c", "对"}}),
                                                      Value::dictionary({{"k", "B"}, {"c", "错"}})})},
                                {"notes", Value::dictionary({{"me", Value::array()}})}})})}}));
    return samplePracticeSuite(infos, "配图练习");
}

// Runs the main loop's posted work for `seconds` of real time, as the frames of a swipe would.
void runFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        RunLoop::main().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Opens the practice suite of pictures and pages through it, `between` running after each page change;
// returns the number of pictures fetched.
int pageThroughPractice(Stage& stage, const std::function<void()>& between) {
    registerPracticeScreens();
    stage.service.reply("create_exercise_suit", FixtureReply::ok(suiteOfPictures(stage)));
    stage.service.reply("submit_exercise_answer", FixtureReply::ok(Value(true)));
    ExerciseStarter::starExeWithParams(Value::dictionary({{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}),
                                       nullptr, false, stage.navigation->topViewController());
    std::shared_ptr<YDCSViewController> screen;
    // The screen builds its pages a moment after it shows.
    for (int turn = 0; turn < 10 && !(screen && screen->itemScroll()); ++turn) {
        stage.settle();
        screen = std::dynamic_pointer_cast<YDCSViewController>(stage.navigation->topViewController());
    }
    if (!screen || !screen->itemScroll()) return 0;
    const auto pager = screen->itemScroll();
    const double width = pager->frame().width();
    for (int page = 0; page < kPictures; ++page) {
        pager->setContentOffset(Point{width * page, 0}, false);
        // Where a swipe's deceleration ends: the screen builds the pages near the one shown.
        if (const auto delegate = pager->delegate().lock()) delegate->scrollViewDidEndDecelerating(*pager);
        between();
    }
    stage.settle();
    return stage.fetched();
}

void settlePage(Stage& stage) { stage.settle(); }

void showPageForAFrame(Stage& stage) {
    constexpr double kFrame = 0.016;
    stage.window->layoutIfNeeded();
    runFor(kFrame);
}

int pageThroughPracticeSlowly(Stage& stage) {
    return pageThroughPractice(stage, [&stage] { settlePage(stage); });
}

int swipeThroughPracticeFast(Stage& stage) {
    return pageThroughPractice(stage, [&stage] { showPageForAFrame(stage); });
}

int pageThroughStoredPracticeSlowly(Stage& stage) {
    stage.storeAhead();
    return pageThroughPracticeSlowly(stage);
}

int swipeThroughStoredPracticeFast(Stage& stage) {
    stage.storeAhead();
    return swipeThroughPracticeFast(stage);
}

int scrollThroughGuides(Stage& stage) {
    registerHomeScreens();
    Value list = Value::array();
    for (int i = 1; i <= kPictures; ++i)
        list.append(Value::dictionary(
            {{"id", i},
             {"title", "指南" + std::to_string(i)},
             {"author_name", "考试中心"},
             {"time_text", "2小时前"},
             {"content", "正文"},
             {"images", Value::array({Value::dictionary(
                            {{"image_url", stage.url(i)}, {"thumb_url", stage.url(i)}, {"img_scale", 4.0 / 3}})})}}));
    AppUtils::sharedAppUtils().setMainInfo(
        Value::dictionary({{"guide_category", Value::array({Value::dictionary({{"n", "备考"}, {"key", "msg"}})})}}));
    stage.service.reply("get_guide_msg_list", FixtureReply::ok(Value::dictionary(
                                                  {{"msglist", list}, {"last_msgid", kPictures}, {"next", false}})));
    auto guides = std::make_shared<GuideViewController>();
    stage.navigation->setViewControllers({guides});
    stage.settle();
    auto table = guides->list(0) ? guides->list(0)->tableView() : nullptr;
    if (!table) return 0;
    for (double y = 0; y < table->contentSize().height; y += table->frame().height() / 3) {
        table->setContentOffset(Point{0, y}, false);
        stage.settle();
    }
    return stage.fetched();
}

// Runs the case in a child process and returns its peak resident size in MiB (0 when the child said
// nothing).
double measure(const char* what, const std::function<int(Stage&)>& run) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 0;
    inChildProcess([&] {
        close(pipeEnds[0]);
        Stage stage;
        const std::size_t before = statusBytes("VmRSS");
        const int shown = run(stage);
        const std::size_t peak = statusBytes("VmHWM");
        std::printf(
            "%s: %d pictures fetched (%.1f MiB each); peak resident %.1f MiB (%.1f above the set-up), target under %.0f MiB; "
            "pixel budget %lld px, picture cache %zu MiB\n",
            what, shown, static_cast<double>(stage.jpeg->size()) / kMiB, static_cast<double>(peak) / kMiB,
            static_cast<double>(peak - before) / kMiB, kTargetMiB, static_cast<long long>(Image::kPixelBudget),
            ImageMemoryCache::kDefaultCapacityBytes / kMiB);
        const double peakMiB = static_cast<double>(peak) / kMiB;
        if (write(pipeEnds[1], &peakMiB, sizeof peakMiB) != sizeof peakMiB) std::perror("peak");
    });
    close(pipeEnds[1]);
    double peakMiB = 0;
    if (read(pipeEnds[0], &peakMiB, sizeof peakMiB) != sizeof peakMiB) peakMiB = 0;
    close(pipeEnds[0]);
    return peakMiB;
}

void compare(const char* what, double fast, double slow) {
    std::printf("%s: fast swipe within the slow one's peak: %s (%.1f against %.1f MiB)\n", what,
                fast > 0 && slow > 0 && fast <= slow ? "yes" : "no", fast, slow);
}

}  // namespace

int main() {
    const double slow = measure("practice suite of 300 questions, a 3 MiB picture each, fetched, paged through slowly",
                                pageThroughPracticeSlowly);
    const double fast = measure("practice suite of 300 questions, a 3 MiB picture each, fetched, swiped through fast",
                                swipeThroughPracticeFast);
    const double storedSlow =
        measure("practice suite of 300 questions, a 3 MiB picture each, from the disk cache, paged through slowly",
                pageThroughStoredPracticeSlowly);
    const double storedFast =
        measure("practice suite of 300 questions, a 3 MiB picture each, from the disk cache, swiped through fast",
                swipeThroughStoredPracticeFast);
    measure("guides list of 300 messages, a 3 MiB picture each, scrolled through", scrollThroughGuides);
    compare("pictures from the disk cache", storedFast, storedSlow);
    compare("pictures fetched", fast, slow);
    return 0;
}
