// The longest single task the main thread runs while the app does its heaviest work, case by case, against
// one frame (16 ms): a task is one posted task, one timer firing or delayed call, one input event, or one
// frame (the window's layout pass and its picture painted at scale 2, as the window host paints after a
// change). The real screens run against the fixture service over loopback, in a window, on a manual clock
// that jumps to the next timer whenever nothing is left to do now; each case waits until what it shows is
// shown, so work moved off the main thread still has to finish. Each case runs in a child process of its
// own, ended when it runs past its time. One line a case:
//   NAME: longest main-thread task X.X ms (target Y ms), KIND; main-thread total T ms in N tasks
// and at the end whether every case met its target. An argument runs only the cases whose names contain
// it. Times are wall times (steady clock): run it pinned, e.g. `taskset -c 0,1`, on a Release build
// without sanitizers.

#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bench/BoundedChild.h"
#include "bench/MainThreadTasks.h"
#include "bench/SampleChinese.h"
#include "bench/SampleSuite.h"
#include "bench/SuiteReplyGenerator.h"
#include "core/ApiCall.h"
#include "core/AppUtils.h"
#include "core/ScreenRegistry.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyEvent.h"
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
#include "review/ReviewScreens.h"
#include "review/TiWenTextView.h"
#include "review/WriteNotesVC.h"
#include "review/YDAnalysisVC.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/ui/MemoryPasteboard.h"
#include "tools/wire/ReplyEncoding.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 568;
constexpr double kFrameMs = 16;
constexpr int kSuiteQuestions = 1000;
constexpr int kPictureSide = 4096;
// Without a bound on scans its decode takes minutes: the case is ended, not waited for.
constexpr double kManyScanBound = 60;

// The app over the fixture service and a picture server, with a navigation in a window, in a fresh app
// home, on the manual clock.
struct Stage {
    Stage() {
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

// A finger down at `from`, `moves` moves of `step` each, then up: each touch one input event.
void drag(Stage& stage, MainThreadTasks& tasks, Point from, Point step, int moves) {
    Window& window = *stage.window;
    tasks.input([&] { window.sendTouch(1, TouchPhase::Began, from); });
    Point at = from;
    for (int move = 0; move < moves; ++move) {
        at = Point{at.x + step.x, at.y + step.y};
        tasks.input([&] { window.sendTouch(1, TouchPhase::Moved, at); });
    }
    tasks.input([&] { window.sendTouch(1, TouchPhase::Ended, at); });
}

// Practice starts on `suite` through the exercise starter, as a home banner or a knowledge point does.
void startPractice(Stage& stage, MainThreadTasks& tasks, const Value& suite) {
    stage.service.reply("create_exercise_suit", FixtureReply::ok(suite));
    stage.service.reply("submit_exercise_answer", FixtureReply::ok(Value(true)));
    tasks.input([&] {
        ExerciseStarter::starExeWithParams(
            Value::dictionary({{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}), nullptr, false,
            stage.navigation->topViewController());
    });
}

// Whether the practice screen is on top and shows the beginning of `text` on its page.
bool practiceShows(Stage& stage, const std::string& text) {
    auto screen = std::dynamic_pointer_cast<YDCSViewController>(stage.navigation->topViewController());
    return screen && screen->itemScroll() && ScreenDriver(stage.window).shows(text);
}

// 1. A suite reply of about 4.9 MB arriving through the API call, until its data reaches the caller.
bool suiteReplyArrives(Stage& stage, MainThreadTasks& tasks) {
    stage.service.reply("create_exercise_suit", FixtureReply::raw(ReplyEncoding::encode(suiteShapedReplyJson())));
    bool arrived = false;
    tasks.restart();
    tasks.input([&] {
        ApiCall("create_exercise_suit", Value::dictionary({{"exercises_type", "zxlx"}}))
            .send([&arrived](const Value& data) { arrived = data["suitdata"].isDictionary(); });
    });
    return tasks.until([&] { return arrived; });
}

// 2 and 3. A practice suite whose first stem picture is `jpeg`, opened (untimed: the suite's opening is case 5)
// before the picture is served, then timed until the picture is in its image view; a picture the app refuses,
// until its fetch and decode have ended with the picture not shown.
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
    const Value infos = sampleQuestionInfos(3);
    infos[0]["questions"][0].set("img", Value::dictionary({{"url", url}, {"width", 345}, {"height", 345}}));
    startPractice(stage, tasks, samplePracticeSuite(infos));
    if (!tasks.until([&] { return practiceShows(stage, sampleChinese(0, 24)); })) return false;
    tasks.restart();
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    const auto shown = [&] {
        for (const auto& view : ScreenDriver(stage.window).findType("ImageView", Visibility::Any)) {
            auto* image = dynamic_cast<ImageView*>(view.get());
            if (image && image->image() && image->image()->name() == url) return true;
        }
        return false;
    };
    if (!refused) return tasks.until(shown);
    const auto served = [&] {
        const std::lock_guard lock(gate->mutex);
        return gate->served > 0;
    };
    // The fetch and the decode are the loop's external work: once served, nothing pending means it has ended.
    const bool settled = tasks.until(
        [&] { return served() && RunLoop::main().externalWorkCount() == 0 && !RunLoop::main().hasPostedTasks(); });
    return settled && !shown();
}

// 4. A 20,000-character note pasted into the note editor, scrolled through a frame at a time, then 50 keys
// typed, a frame after each.
bool longNoteEdited(Stage& stage, MainThreadTasks& tasks) {
    constexpr int kCharacters = 20000;
    constexpr int kKeys = 50;
    const std::string key = "注";
    auto pasteboard = std::make_shared<MemoryPasteboard>();
    pasteboard->text = sampleChinese(1, kCharacters);
    const MemoryPasteboard::Host host(pasteboard);
    auto editor = std::dynamic_pointer_cast<WriteNotesVC>(ScreenRegistry::shared().makeScreen(
        WriteNotesVC::kScreenName, Value::dictionary({{"qid", "71"}, {"notesType", 0}})));
    stage.navigation->pushViewController(editor, false);
    const auto note = editor->noteText();
    if (!tasks.until([&] { return note->isFirstResponder(); })) return false;

    tasks.restart();
    tasks.input([&] { stage.window->sendKey(KeyEvent::paste()); });
    if (!tasks.until([&] { return note->text().size() == pasteboard->text.size(); })) return false;

    // Through the whole text towards the end it is not at, in one drag of 120 points a frame (a quick
    // flick) that starts on the part of the text below the navigation bar; the window keeps the finger's
    // moves beyond its edge while the finger is down.
    const bool upwards = note->contentOffset().y > note->maximumContentOffset().y / 2;
    const double step = upwards ? 120 : -120;
    const Rect frame = note->convertRectTo(note->bounds(), nullptr);
    const double top = std::max(frame.minY(), stage.navigation->navigationBar()->frame().maxY());
    const Point centre{frame.midX(), (top + frame.maxY()) / 2};
    const int moves = static_cast<int>(std::ceil(note->maximumContentOffset().y / std::fabs(step)));
    drag(stage, tasks, centre, Point{0, step}, moves);
    const bool scrolled = upwards ? note->contentOffset().y <= note->minimumContentOffset().y
                                  : note->contentOffset().y >= note->maximumContentOffset().y;

    if (!note->isFirstResponder()) {
        tasks.input([&] { stage.window->sendTouch(1, TouchPhase::Began, centre); });
        tasks.input([&] { stage.window->sendTouch(1, TouchPhase::Ended, centre); });
    }
    for (int i = 0; i < kKeys; ++i) tasks.input([&] { stage.window->sendKey(KeyEvent::typed(key)); });
    tasks.until([] { return !RunLoop::main().hasPostedTasks(); });
    return scrolled && note->text().size() == pasteboard->text.size() + kKeys * key.size();
}

// 5. A 1,000-question practice suite opened through its real road, until its first page shows.
bool largeSuiteOpened(Stage& stage, MainThreadTasks& tasks) {
    const Value suite = samplePracticeSuite(sampleQuestionInfos(kSuiteQuestions));
    tasks.restart();
    startPractice(stage, tasks, suite);
    return tasks.until([&] { return practiceShows(stage, sampleChinese(0, 24)); });
}

// 6. The analysis of a 1,000-question suite, swiped page by page from page 900 to page 999.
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
    const Point centre = centreInWindow(scroll);
    for (std::size_t page = kFirstTimed; page < kSuiteQuestions; ++page) {
        drag(stage, tasks, centre, Point{-kWidth / 4, 0}, 4);
        if (!tasks.until([&] { return pager->paging().currentPage() == page; }, 10)) return false;
    }
    return true;
}

struct Case {
    const char* name;
    double targetMs;
    double boundSeconds;  // real time before the case is ended unfinished
    std::function<bool(Stage&, MainThreadTasks&)> run;
};

// Runs the case in a child; true when it met its target.
bool measure(const Case& c) {
    const std::optional<int> code = inBoundedChild(c.boundSeconds, [&] {
        Stage stage;
        MainThreadTasks tasks(stage.window);
        const bool shown = c.run(stage, tasks);
        const double longestMs = tasks.longestSeconds() * 1e3;
        std::printf("%s: %slongest main-thread task %.1f ms (target %.0f ms), %s; main-thread total %.1f ms in %d "
                    "tasks\n",
                    c.name, shown ? "" : "never showed what it should; ", longestMs, c.targetMs,
                    tasks.longestKind().c_str(), tasks.totalSeconds() * 1e3, tasks.count());
        return shown && longestMs <= c.targetMs ? 0 : 1;
    });
    if (!code) std::printf("%s: did not finish in %.0f s (target %.0f ms)\n", c.name, c.boundSeconds, c.targetMs);
    else if (*code > 1) std::printf("%s: ended abnormally (%d)\n", c.name, *code);
    return code == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A word of a case's name runs only the cases that have it.
    const std::string only = argc > 1 ? argv[1] : "";
    const std::vector<Case> cases = {
        {"a 4.9 MB suite reply arriving", kFrameMs, 120, suiteReplyArrives},
        {"a 4096 x 4096 progressive JPEG shown", kFrameMs, 120,
         [](Stage& stage, MainThreadTasks& tasks) {
             return stemPictureSettled(stage, tasks, progressiveJpeg(kPictureSide, kPictureSide), false);
         }},
        {"a 4096 x 4096 progressive JPEG of 3,000 scans fetched and refused", kFrameMs, kManyScanBound,
         [](Stage& stage, MainThreadTasks& tasks) {
             return stemPictureSettled(stage, tasks, manyScanJpeg(kPictureSide, kPictureSide, 3000), true);
         }},
        {"a 20,000-character note pasted, scrolled through and typed into", kFrameMs, 120, longNoteEdited},
        {"a 1,000-question practice suite opened", 100, 120, largeSuiteOpened},
        {"the analysis pager at pages 900-999 of 1,000", kFrameMs, 120, analysisPagedAtTheEnd},
    };
    bool allMet = true;
    for (const Case& c : cases)
        if (std::string(c.name).find(only) != std::string::npos) allMet = measure(c) && allMet;
    std::printf("all cases met their targets: %s\n", allMet ? "yes" : "no");
    return allMet ? 0 : 1;
}
