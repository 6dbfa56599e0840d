// The longest single item of main-thread work of each kind while the app does its heaviest work, case by
// case, against a target for that kind: an item is one posted task, one timer firing or delayed call, one
// input event with the frame it asks for, or one frame painted after a turn of the run loop (the window's
// layout pass and its picture at scale 2, as the window host paints after a change). The real screens run
// against the fixture service over loopback, in a window, on a manual clock that jumps to the next timer
// whenever nothing is left to do now; each case waits until what it shows is shown, so work moved off the
// main thread still has to finish. Each case runs in a child process of its own, ended when it runs past
// its time. Per case, one line a kind of item:
//   NAME
//       KIND: longest X.X ms of N (target Y ms)
//       main-thread total T ms in N items[; peak resident P MiB (target ...)]
// For the pause screen of a timed test, also the ratio of its longest item at 10,000 questions to that at
// 100, against its target. At the end, whether every case met its targets. An argument runs only the
// cases whose names contain it. Times are wall times (steady clock): run it pinned, e.g.
// `taskset -c 0,1`, on a Release build without sanitizers.

#include <sys/mman.h>

#include <condition_variable>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/BoundedChild.h"
#include "bench/MainThreadTasks.h"
#include "bench/ProcessStatus.h"
#include "bench/SampleChinese.h"
#include "bench/SampleSuite.h"
#include "bench/SharedBody.h"
#include "bench/SuiteReplyGenerator.h"
#include "catalogue/TestSuitOpener.h"
#include "catalogue/TestSuitRequest.h"
#include "core/ApiCall.h"
#include "core/AppUtils.h"
#include "core/ScreenRegistry.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "practice/ExerciseStarter.h"
#include "practice/PracticeScreens.h"
#include "practice/YDCSViewController.h"
#include "practice/YDPauseTestVC.h"
#include "practice/YDStartTestVC.h"
#include "review/ReviewScreens.h"
#include "review/TiWenTextView.h"
#include "review/WriteNotesVC.h"
#include "review/YDAnalysisVC.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/practice/ReleaseRunnerTestApi.h"
#include "tests/support/ui/MemoryPasteboard.h"
#include "tools/wire/ReplyEncoding.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 568;
constexpr double kFrameMs = 16;
// What a user waits for a screen to open or close.
constexpr double kScreenChangeMs = 100;
// The pause screen opens within a few frames at any length of test, and a long test's no slower than
// twice a short one's.
constexpr double kPauseScreenMs = 50;
constexpr double kPauseScreenRatio = 2;
constexpr int kShortTestQuestions = 100;
constexpr int kSuiteQuestions = 1000;
constexpr int kLargeSuiteQuestions = 10000;
constexpr int kPictureSide = 4096;
// The grain that makes a 4096 x 4096 progressive JPEG of 9.4 MB, a large phone photo's size.
constexpr double kLargePhotoGrain = 3.75;
constexpr int kPicturePages = 30;
constexpr int kNoteCharacters = 20000;
constexpr int kKeys = 50;
constexpr double kMiB = 1024.0 * 1024.0;
// Without a bound on scans its decode takes minutes: the case is ended, not waited for.
constexpr double kManyScanBound = 60;

// The kinds of item the cases name.
constexpr const char* kTouch = "a touch down or up, with its frame";
constexpr const char* kFingerMove = "a finger move, with its frame";
constexpr const char* kScrolledFrame = "a frame scrolled by the finger";
constexpr const char* kPaste = "the paste, with its frame";
constexpr const char* kKey = "a key typed, with its frame";
constexpr const char* kStart = "the call that starts it";

// The app over the fixture service and a picture server, with a navigation in a window, in a fresh app
// home, on the manual clock.
struct Stage {
    Stage() { launch(); }

    // What a launch sets up: the service's address, the screens' registry, a navigation in a window.
    void launch() {
        Screen::main().setSize(Size{kWidth, kHeight});
        Localization::setTable({});
        AppUtils& utils = AppUtils::sharedAppUtils();
        utils.setKAPI_BASE_URL(service.rootPath());
        utils.setKAPI_METHOD(service.apiFunctions());
        utils.setKAPI_KEY("pylox");
        registerPracticeScreens();
        registerReviewScreens();
        navigation = NavigationController::create(std::make_shared<ViewController>());
        window = std::make_shared<Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        RunLoop::main().runPending();
    }
    // A quit and a second launch over the same app home, service and picture server.
    void relaunch() {
        window.reset();
        navigation.reset();
        environment.restartProcess();
        launch();
    }

    TestEnvironment environment;
    TemporaryHome home;
    FixtureService service;
    TestServer pictures;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<Window> window;
};

// The centre of `view` in the window.
Point centreInWindow(const View& view) {
    const Rect bounds = view.bounds();
    return view.convertPointTo(Point{bounds.midX(), bounds.midY()}, nullptr);
}

// A finger down at `from`, `moves` moves of `step` each (items of `kind`), then up: each touch one input
// event with its frame.
void drag(Stage& stage, MainThreadTasks& tasks, Point from, Point step, int moves, const std::string& kind) {
    Window& window = *stage.window;
    tasks.input([&] { window.sendTouch(1, TouchPhase::Began, from); }, kTouch);
    Point at = from;
    for (int move = 0; move < moves; ++move) {
        at = Point{at.x + step.x, at.y + step.y};
        tasks.input([&] { window.sendTouch(1, TouchPhase::Moved, at); }, kind);
    }
    tasks.input([&] { window.sendTouch(1, TouchPhase::Ended, at); }, kTouch);
}

// A finger swiping a pager on to its next page: four moves of a quarter page to the left.
void swipeOn(Stage& stage, MainThreadTasks& tasks, const View& pager) {
    drag(stage, tasks, centreInWindow(pager), Point{-kWidth / 4, 0}, 4, kFingerMove);
}

// A tap at the centre of `view`: the finger down and up.
void tap(Stage& stage, MainThreadTasks& tasks, const View& view) {
    const Point at = centreInWindow(view);
    tasks.input([&] { stage.window->sendTouch(1, TouchPhase::Began, at); }, kTouch);
    tasks.input([&] { stage.window->sendTouch(1, TouchPhase::Ended, at); }, kTouch);
}

// Practice starts on `suite` through the exercise starter, as a home banner or a knowledge point does.
void startPractice(Stage& stage, MainThreadTasks& tasks, const Value& suite) {
    stage.service.reply("create_exercise_suit", FixtureReply::ok(suite));
    stage.service.reply("submit_exercise_answer", FixtureReply::ok(Value(true)));
    tasks.input(
        [&] {
            ExerciseStarter::starExeWithParams(
                Value::dictionary({{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}), nullptr, false,
                stage.navigation->topViewController());
        },
        kStart);
}

std::shared_ptr<YDCSViewController> practiceScreen(Stage& stage) {
    return std::dynamic_pointer_cast<YDCSViewController>(stage.navigation->topViewController());
}

// Whether the practice screen is on top and shows the beginning of `text` on its page.
bool practiceShows(Stage& stage, const std::string& text) {
    auto screen = practiceScreen(stage);
    return screen && screen->itemScroll() && ScreenDriver(stage.window).shows(text);
}

// Whether an image view anywhere in the window holds the picture of `url`.
bool pictureShown(Stage& stage, const std::string& url) {
    for (const auto& view : ScreenDriver(stage.window).findType("ImageView", Visibility::Any)) {
        auto* image = dynamic_cast<ImageView*>(view.get());
        if (image && image->image() && image->image()->name() == url) return true;
    }
    return false;
}

// Nothing on its way from another thread and nothing left to run.
bool settled() { return RunLoop::main().externalWorkCount() == 0 && !RunLoop::main().hasPostedTasks(); }

// A practice suite of `count` plain questions whose question `q` has the stem picture `url(q)` (none
// where it gives "").
Value pictureSuite(int count, const std::function<std::string(int)>& url) {
    const Value infos = sampleQuestionInfos(count);
    for (int q = 0; q < count; ++q)
        if (const std::string address = url(q); !address.empty())
            infos[q]["questions"][0].set("img", Value::dictionary({{"url", address}, {"width", 345}, {"height", 345}}));
    return samplePracticeSuite(infos);
}

// A suite reply of about 4.9 MB arriving through the API call, until its data reaches the caller.
bool suiteReplyArrives(Stage& stage, MainThreadTasks& tasks) {
    stage.service.reply("create_exercise_suit", FixtureReply::raw(ReplyEncoding::encode(suiteShapedReplyJson())));
    bool arrived = false;
    tasks.restart();
    tasks.input(
        [&] {
            ApiCall("create_exercise_suit", Value::dictionary({{"exercises_type", "zxlx"}}))
                .send([&arrived](const Value& data) { arrived = data["suitdata"].isDictionary(); });
        },
        kStart);
    return tasks.until([&] { return arrived; });
}

// A practice suite whose first stem picture is `jpeg`, opened (untimed: a suite's opening is a case of its
// own) before the picture is served, then timed until the picture is in its image view; a picture the app
// refuses, until its fetch and decode have ended with the picture not shown.
bool stemPictureSettled(Stage& stage, MainThreadTasks& tasks, const std::string& jpeg, bool refused) {
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        int served = 0;
    };
    auto gate = std::make_shared<Gate>();
    stage.pictures.handlers().Get("/stem.jpg", [jpeg, gate](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        response.set_content(jpeg, "image/jpeg");
        ++gate->served;
    });
    stage.pictures.start();
    const std::string url = stage.pictures.url("/stem.jpg");
    startPractice(stage, tasks, pictureSuite(3, [&](int q) { return q == 0 ? url : ""; }));
    if (!tasks.until([&] { return practiceShows(stage, sampleChinese(0, 24)); })) return false;
    tasks.restart();
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    if (!refused) return tasks.until([&] { return pictureShown(stage, url); });
    const auto served = [&] {
        const std::lock_guard lock(gate->mutex);
        return gate->served > 0;
    };
    // The fetch and the decode are the loop's external work: once served, nothing pending means it has ended.
    return tasks.until([&] { return served() && settled(); }) && !pictureShown(stage, url);
}

// A 9.4 MB progressive picture of 4096 x 4096 shown from the disk cache on a second launch: the first launch opens a
// three-question suite whose third question has it, swipes to the second page (the third is built and its
// picture fetched) and waits until it shows and is stored; the second launch opens the same suite
// (untimed) and is timed from the swipe until the picture, read from the disk, shows.
bool pictureFromTheDiskCache(Stage& stage, MainThreadTasks& tasks) {
    const std::string jpeg = progressiveJpeg(kPictureSide, kPictureSide, kLargePhotoGrain);
    stage.pictures.handlers().Get("/stem.jpg", [jpeg](const httplib::Request&, httplib::Response& response) {
        response.set_content(jpeg, "image/jpeg");
    });
    stage.pictures.start();
    const std::string url = stage.pictures.url("/stem.jpg");
    const auto swipedToThePicture = [&] {
        startPractice(stage, tasks, pictureSuite(3, [&](int q) { return q == 2 ? url : ""; }));
        if (!tasks.until([&] { return practiceShows(stage, sampleChinese(0, 24)); })) return false;
        tasks.restart();
        swipeOn(stage, tasks, *practiceScreen(stage)->itemScroll());
        return tasks.until([&] { return pictureShown(stage, url) && settled(); });
    };
    if (!swipedToThePicture()) return false;
    stage.relaunch();
    tasks.relaunched(stage.window);
    return swipedToThePicture() && stage.pictures.paths().size() == 1;
}

// The note editor of a question, with its text view ready for keys.
std::shared_ptr<TiWenTextView> openNoteEditor(Stage& stage, MainThreadTasks& tasks) {
    auto editor = std::dynamic_pointer_cast<WriteNotesVC>(ScreenRegistry::shared().makeScreen(
        WriteNotesVC::kScreenName, Value::dictionary({{"qid", "71"}, {"notesType", 0}})));
    stage.navigation->pushViewController(editor, false);
    auto note = editor->noteText();
    if (!tasks.until([&] { return note->isFirstResponder(); })) return nullptr;
    return note;
}

// `text` pasted into the note, until the note holds it: one item, the key and the tasks it leads to.
bool paste(Stage& stage, MainThreadTasks& tasks, const TiWenTextView& note, const std::string& text) {
    auto pasteboard = std::make_shared<MemoryPasteboard>();
    pasteboard->text = text;
    const MemoryPasteboard::Host host(pasteboard);
    const std::size_t before = note.text().size();
    return tasks.inputUntil([&] { stage.window->sendKey(KeyEvent::paste()); },
                            [&] { return note.text().size() == before + text.size(); }, kPaste);
}

// Keys typed into the note, a frame after each, until the note holds them all.
bool typeKeys(Stage& stage, MainThreadTasks& tasks, const TiWenTextView& note) {
    const std::string key = "注";
    const std::size_t before = note.text().size();
    for (int i = 0; i < kKeys; ++i) tasks.input([&] { stage.window->sendKey(KeyEvent::typed(key)); }, kKey);
    tasks.until([] { return !RunLoop::main().hasPostedTasks(); });
    return note.text().size() == before + kKeys * key.size();
}

// A 20,000-character note (one paragraph) pasted into the note editor, scrolled through a frame at a
// time, then 50 keys typed, a frame after each.
bool longNoteEdited(Stage& stage, MainThreadTasks& tasks) {
    const auto note = openNoteEditor(stage, tasks);
    if (!note) return false;
    tasks.restart();
    if (!paste(stage, tasks, *note, sampleChinese(1, kNoteCharacters))) return false;

    // Through the whole text towards the end it is not at, in one drag of 120 points a frame (a quick
    // flick) that starts on the part of the text below the navigation bar; the window keeps the finger's
    // moves beyond its edge while the finger is down.
    const bool upwards = note->contentOffset().y > note->maximumContentOffset().y / 2;
    const double step = upwards ? 120 : -120;
    const Rect frame = note->convertRectTo(note->bounds(), nullptr);
    const double top = std::max(frame.minY(), stage.navigation->navigationBar()->frame().maxY());
    const Point centre{frame.midX(), (top + frame.maxY()) / 2};
    const int moves = static_cast<int>(std::ceil(note->maximumContentOffset().y / std::fabs(step)));
    drag(stage, tasks, centre, Point{0, step}, moves, kScrolledFrame);
    const bool scrolled = upwards ? note->contentOffset().y <= note->minimumContentOffset().y
                                  : note->contentOffset().y >= note->maximumContentOffset().y;

    if (!note->isFirstResponder()) {
        tasks.input([&] { stage.window->sendTouch(1, TouchPhase::Began, centre); }, kTouch);
        tasks.input([&] { stage.window->sendTouch(1, TouchPhase::Ended, centre); }, kTouch);
    }
    return typeKeys(stage, tasks, *note) && scrolled;
}

// 50 keys typed at the end of a 20,000-character note of one paragraph (pasted untimed), a frame after each.
bool keysAtTheEndOfOneParagraph(Stage& stage, MainThreadTasks& tasks) {
    const auto note = openNoteEditor(stage, tasks);
    if (!note || !paste(stage, tasks, *note, sampleChinese(1, kNoteCharacters))) return false;
    tasks.restart();
    return typeKeys(stage, tasks, *note);
}

// A practice suite of `questions` questions (one group) opened through its real road, until its first page
// shows.
bool suiteOpened(Stage& stage, MainThreadTasks& tasks, int questions) {
    const Value suite = samplePracticeSuite(sampleQuestionInfos(questions));
    tasks.restart();
    startPractice(stage, tasks, suite);
    return tasks.until([&] { return practiceShows(stage, sampleChinese(0, 24)); });
}

// A 10,000-question practice suite (opened untimed) left as a user leaves it: the back arrow, then "确定"
// in the alert that asks, until the screen and its suite have ended.
bool largeSuiteLeft(Stage& stage, MainThreadTasks& tasks) {
    if (!suiteOpened(stage, tasks, kLargeSuiteQuestions)) return false;
    std::weak_ptr<YDCSViewController> screen = practiceScreen(stage);
    // The top bar's back arrow is its first button.
    std::shared_ptr<View> back;
    for (const auto& view : screen.lock()->topCollectBtn()->superview()->subviews())
        if (!back && std::dynamic_pointer_cast<Button>(view)) back = view;
    tasks.restart();
    tap(stage, tasks, *back);
    const auto confirm = ScreenDriver(stage.window).find("确定");
    if (!confirm) return false;
    tap(stage, tasks, *confirm);
    if (!tasks.until([&] { return screen.expired() && settled(); })) return false;
    // The suite's tree ends on the release runner's thread: the case ends when it has.
    ReleaseRunnerTestApi::waitForReleases();
    return true;
}

// A timed test of `questions` questions opened through its real road (the opener of the tests tab), until
// its first page shows and the page beside it (the first question) is built.
bool timedTestOpened(Stage& stage, MainThreadTasks& tasks, int questions) {
    Value suite = samplePracticeSuite(sampleQuestionInfos(questions));
    suite["suitdata"].set("test_time_limit", 90);
    stage.service.reply(TestSuitRequest::kFunction, FixtureReply::ok(suite));
    tasks.restart();
    tasks.input(
        [&] { TestSuitOpener::open(TestSuitRequest("1", "全真模拟考试"), stage.navigation->topViewController()); },
        kStart);
    return tasks.until([&] {
        auto test = std::dynamic_pointer_cast<YDStartTestVC>(stage.navigation->topViewController());
        return test && test->scroll() && test->tableOf(0) && ScreenDriver(stage.window).shows("第一组");
    });
}

bool largeTimedTestOpened(Stage& stage, MainThreadTasks& tasks) {
    return timedTestOpened(stage, tasks, kLargeSuiteQuestions);
}

// The pause screen of a timed test of `questions` questions (opened and started untimed), from the tap on
// the pause button until the screen shows its answer sheet.
bool pauseScreenOpened(Stage& stage, MainThreadTasks& tasks, int questions) {
    if (!timedTestOpened(stage, tasks, questions)) return false;
    auto test = std::dynamic_pointer_cast<YDStartTestVC>(stage.navigation->topViewController());
    tap(stage, tasks, *test->centerBtn());
    // The first question shows, and the touch lock of its page change has passed.
    if (!tasks.until(
            [&] { return !test->rightBtn()->isHidden() && test->view()->isUserInteractionEnabled() && settled(); }))
        return false;
    tasks.restart();
    tap(stage, tasks, *test->rightBtn());
    return tasks.until([&] {
        ScreenDriver driver(stage.window);
        return driver.shows(YDPauseTestVC::kTitle) && driver.shows("1") && settled();
    });
}

// The analysis of a 1,000-question suite, swiped page by page from page 900 to page 999.
bool analysisPagedAtTheEnd(Stage& stage, MainThreadTasks& tasks) {
    AnalysisRequest request;
    request.infos = sampleQuestionInfos(kSuiteQuestions);
    request.answers = Value::array();
    request.title = "会计基础 整套解析";
    auto pager = YDAnalysisVC::create(request);
    stage.navigation->pushViewController(pager, false);
    if (!tasks.until([&] { return pager->scroll() != nullptr; })) return false;
    // The reader's way to page 899, untimed: each page change and the layout that follows it.
    ScrollView& scroll = *pager->scroll();
    constexpr std::size_t kFirstTimed = 900;
    for (std::size_t page = 1; page < kFirstTimed; ++page) {
        scroll.setContentOffset(Point{kWidth * static_cast<double>(page), 0});
        pager->scrollViewDidEndDecelerating(scroll);
        RunLoop::main().advance(1);
        stage.window->layoutIfNeeded();
    }
    tasks.frame();

    tasks.restart();
    for (std::size_t page = kFirstTimed; page < kSuiteQuestions; ++page) {
        swipeOn(stage, tasks, scroll);
        if (!tasks.until([&] { return pager->paging().currentPage() == page; }, 10)) return false;
    }
    return true;
}

// A practice suite of 30 questions, each with a 9.4 MB picture of 4096 x 4096 at an address of its own, swiped from the
// first page to the last: `fast`, each swipe straight after the one before, whatever the pictures are
// doing; else each once the page's picture shows and nothing is in flight. Ends when the last page's
// picture shows and nothing is in flight.
bool picturePagesSwiped(Stage& stage, MainThreadTasks& tasks, bool fast) {
    auto jpeg = std::make_shared<const std::string>(progressiveJpeg(kPictureSide, kPictureSide, kLargePhotoGrain));
    stage.pictures.handlers().Get(R"(/page/(\d+)\.jpg)", [jpeg](const httplib::Request&, httplib::Response& response) {
        serveShared(response, jpeg, "image/jpeg");
    });
    stage.pictures.start();
    const auto url = [&](int q) { return stage.pictures.url("/page/" + std::to_string(q) + ".jpg"); };
    startPractice(stage, tasks, pictureSuite(kPicturePages, url));
    if (!tasks.until([&] { return practiceShows(stage, sampleChinese(0, 24)); })) return false;
    const auto screen = practiceScreen(stage);
    const auto shownWhole = [&](int page) {
        return screen->session().page() == static_cast<std::size_t>(page) && pictureShown(stage, url(page)) &&
               settled();
    };
    if (!tasks.until([&] { return shownWhole(0); })) return false;
    tasks.restart();
    for (int page = 1; page < kPicturePages; ++page) {
        swipeOn(stage, tasks, *screen->itemScroll());
        if (!fast && !tasks.until([&] { return shownWhole(page); }, 120)) return false;
    }
    return tasks.until([&] { return shownWhole(kPicturePages - 1); }, 240);
}

// A figure a child process hands back to the benchmark: one double in memory shared across the fork.
class SharedFigure {
public:
    SharedFigure()
        : value_(static_cast<double*>(
              mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        *value_ = 0;
    }
    ~SharedFigure() { munmap(value_, sizeof(double)); }
    SharedFigure(const SharedFigure&) = delete;
    SharedFigure& operator=(const SharedFigure&) = delete;
    double& value() { return *value_; }

private:
    double* value_;
};

struct Case {
    const char* name;
    double targetMs;  // every kind's target but those named below
    std::vector<std::pair<std::string, double>> kindTargets;
    double boundSeconds;  // real time before the case is ended unfinished
    std::function<bool(Stage&, MainThreadTasks&)> run;
    bool measuresPeak = false;  // prints the child's peak resident size
};

double targetOf(const Case& c, const std::string& kind) {
    for (const auto& [name, ms] : c.kindTargets)
        if (name == kind) return ms;
    return c.targetMs;
}

// Prints what the case did, kind by kind, against its targets; whether it met them all.
bool report(const Case& c, const MainThreadTasks& tasks, bool shown, std::optional<double> peakMiB,
            std::optional<double> peakTargetMiB) {
    bool met = shown;
    std::printf("%s%s\n", c.name, shown ? "" : " (never showed what it should)");
    for (const MainThreadTasks::Kind& kind : tasks.kinds()) {
        const double longestMs = kind.longestSeconds * 1e3;
        const double target = targetOf(c, kind.name);
        met = met && longestMs <= target;
        std::printf("    %s: longest %.1f ms of %d (target %.0f ms)%s\n", kind.name.c_str(), longestMs, kind.count,
                    target, longestMs <= target ? "" : ", over");
    }
    std::printf("    main-thread total %.1f ms in %d items", tasks.totalSeconds() * 1e3, tasks.count());
    if (peakMiB) {
        std::printf("; peak resident %.1f MiB", *peakMiB);
        if (peakTargetMiB) {
            met = met && *peakMiB <= *peakTargetMiB;
            std::printf(" (target at most %.1f MiB, the slow swipe's peak)%s", *peakTargetMiB,
                        *peakMiB <= *peakTargetMiB ? "" : ", over");
        }
    }
    std::printf("\n");
    return met;
}

// What a launch has done before any case: text of both weights painted (the text engine's start) and a
// request made (the HTTP library's start and the client's identity). False when the request failed.
bool launched(Stage& stage, MainThreadTasks& tasks) {
    const auto root = stage.navigation->topViewController()->view();
    std::vector<std::shared_ptr<Label>> shown;
    for (const Font& font : {Font::system(15), Font::boldSystem(15)}) {
        shown.push_back(std::make_shared<Label>(Rect(20, 100 + 40 * static_cast<double>(shown.size()), 280, 30)));
        shown.back()->setFont(font);
        shown.back()->setText("游客访问 GO NOW");
        root->addSubview(shown.back());
    }
    tasks.frame();
    for (const auto& label : shown) label->removeFromSuperview();
    bool answered = false;
    stage.service.reply("get_userinfo", FixtureReply::ok(Value::dictionary()));
    ApiCall("get_userinfo", Value::dictionary()).silently().send([&](const Value&) { answered = true; });
    return tasks.until([&] { return answered; });
}

// Runs the case in a child; true when it met its targets. The child's peak resident size goes to `peakMiB`.
// The longest item of any kind goes to `longestMs`.
bool measure(const Case& c, std::optional<double> peakTargetMiB = std::nullopt, double* peakMiB = nullptr,
             double* longestMs = nullptr) {
    SharedFigure peak;
    SharedFigure longest;
    const std::optional<int> code = inBoundedChild(c.boundSeconds, [&] {
        Stage stage;
        MainThreadTasks tasks(stage.window);
        if (!launched(stage, tasks)) return 2;
        const bool shown = c.run(stage, tasks);
        std::optional<double> peakNow;
        if (c.measuresPeak) peakNow = peak.value() = static_cast<double>(statusBytes("VmHWM")) / kMiB;
        for (const MainThreadTasks::Kind& kind : tasks.kinds())
            longest.value() = std::max(longest.value(), kind.longestSeconds * 1e3);
        return report(c, tasks, shown, peakNow, peakTargetMiB) ? 0 : 1;
    });
    if (peakMiB) *peakMiB = peak.value();
    if (longestMs) *longestMs = longest.value();
    if (!code) std::printf("%s: did not finish in %.0f s (target %.0f ms)\n", c.name, c.boundSeconds, c.targetMs);
    else if (*code > 1) std::printf("%s: ended abnormally (%d)\n", c.name, *code);
    return code == 0;
}

bool selected(const Case& c, const std::string& only) { return std::string(c.name).find(only) != std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    // A word of a case's name runs only the cases that have it.
    const std::string only = argc > 1 ? argv[1] : "";
    const std::vector<Case> cases = {
        {"a 4.9 MB suite reply arriving", kFrameMs, {}, 120, suiteReplyArrives},
        {"a 4096 x 4096 progressive JPEG shown",
         kFrameMs,
         {},
         120,
         [](Stage& stage, MainThreadTasks& tasks) {
             return stemPictureSettled(stage, tasks, progressiveJpeg(kPictureSide, kPictureSide), false);
         }},
        {"a 4096 x 4096 progressive JPEG of 3,000 scans fetched and refused",
         kFrameMs,
         {},
         kManyScanBound,
         [](Stage& stage, MainThreadTasks& tasks) {
             return stemPictureSettled(stage, tasks, manyScanJpeg(kPictureSide, kPictureSide, 3000), true);
         }},
        {"a 9.4 MB progressive JPEG shown from the disk cache on a second launch",
         kFrameMs,
         {},
         120,
         pictureFromTheDiskCache},
        // The paste lays out the pasted text once: it may take more than a frame.
        {"a 20,000-character note pasted, scrolled through and typed into",
         kFrameMs,
         {{kPaste, 50}},
         120,
         longNoteEdited},
        {"50 keys typed at the end of a 20,000-character note of one paragraph",
         kFrameMs,
         {},
         120,
         keysAtTheEndOfOneParagraph},
        {"a 1,000-question practice suite opened",
         kScreenChangeMs,
         {},
         120,
         [](Stage& stage, MainThreadTasks& tasks) { return suiteOpened(stage, tasks, kSuiteQuestions); }},
        {"a 10,000-question practice suite left", kScreenChangeMs, {}, 120, largeSuiteLeft},
        {"a 10,000-question timed test opened", kScreenChangeMs, {}, 120, largeTimedTestOpened},
        {"the analysis pager at pages 900-999 of 1,000", kFrameMs, {}, 120, analysisPagedAtTheEnd},
    };
    // The fast swipe's peak is held to what the slow swipe through the same pages reaches.
    const Case slowSwipe{"30 pages of 4096 x 4096 pictures swiped slowly (each picture waited for)",
                         kFrameMs,
                         {},
                         300,
                         [](Stage& stage, MainThreadTasks& tasks) { return picturePagesSwiped(stage, tasks, false); },
                         true};
    const Case fastSwipe{"the same 30 pages swiped fast (each swipe straight after the one before)",
                         kFrameMs,
                         {},
                         300,
                         [](Stage& stage, MainThreadTasks& tasks) { return picturePagesSwiped(stage, tasks, true); },
                         true};

    // The long test's pause screen is held to the short one's too.
    const Case shortPause{
        "the pause screen of a 100-question timed test opened",
        kPauseScreenMs,
        {},
        120,
        [](Stage& stage, MainThreadTasks& tasks) { return pauseScreenOpened(stage, tasks, kShortTestQuestions); }};
    const Case longPause{
        "the pause screen of a 10,000-question timed test opened",
        kPauseScreenMs,
        {},
        120,
        [](Stage& stage, MainThreadTasks& tasks) { return pauseScreenOpened(stage, tasks, kLargeSuiteQuestions); }};

    bool allMet = true;
    for (const Case& c : cases)
        if (selected(c, only)) allMet = measure(c) && allMet;
    if (selected(shortPause, only) || selected(longPause, only)) {
        double shortMs = 0;
        double longMs = 0;
        allMet = measure(shortPause, std::nullopt, nullptr, &shortMs) && allMet;
        allMet = measure(longPause, std::nullopt, nullptr, &longMs) && allMet;
        const double ratio = shortMs > 0 ? longMs / shortMs : 0;
        const bool ratioMet = shortMs > 0 && ratio <= kPauseScreenRatio;
        std::printf("the pause screen's longest item, 10,000 questions against 100: %.2f (target at most %.0f)%s\n",
                    ratio, kPauseScreenRatio, ratioMet ? "" : ", over");
        allMet = ratioMet && allMet;
    }
    if (selected(slowSwipe, only) || selected(fastSwipe, only)) {
        double slowPeak = 0;
        allMet = measure(slowSwipe, std::nullopt, &slowPeak) && allMet;
        allMet = measure(fastSwipe, slowPeak) && allMet;
    }
    std::printf("all cases met their targets: %s\n", allMet ? "yes" : "no");
    return allMet ? 0 : 1;
}
