/*
 * Times main-thread work item by item. The run loop's task observer feeds add() with each task,
 * input() and inputUntil() time an event together with the frame paint() draws, and turn() adds a
 * frame after any turn that ran something. add() either folds the seconds into absorbed_ while an
 * inputUntil() is in progress, or records them under their kind and in the totals.
 */
#include "bench/MainThreadTasks.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"

namespace {
constexpr double kScale = 2;
// How long a turn that found nothing to do waits before looking again.
constexpr auto kIdleWait = std::chrono::microseconds(200);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

MainThreadTasks::MainThreadTasks(std::shared_ptr<Window> window) : window_(std::move(window)) { observe(); }

// The observer's lambda captures this, so it is cleared here before the object goes away.
MainThreadTasks::~MainThreadTasks() { RunLoop::main().setTaskObserver(nullptr); }

void MainThreadTasks::observe() {
    RunLoop::main().setTaskObserver([this](double seconds) { add(kTask, seconds); });
}

void MainThreadTasks::relaunched(std::shared_ptr<Window> window) {
    window_ = std::move(window);
    observe();
}

void MainThreadTasks::restart() {
    kinds_.clear();
    total_ = 0;
    count_ = 0;
}

void MainThreadTasks::input(const std::function<void()>& event, const std::string& kind) {
    const auto start = std::chrono::steady_clock::now();
    event();
    paint();
    add(kind, secondsSince(start));
    turn();
}

bool MainThreadTasks::inputUntil(const std::function<void()>& event, const std::function<bool()>& done,
                                 const std::string& kind, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    event();
    paint();
    const double eventSeconds = secondsSince(start);
    // From here until the reset, add() sums every task and frame into absorbed_ instead of
    // counting them, so the whole input becomes one item of kind; the reset comes before add(kind,
    // item) so that this call is counted.
    absorbed_ = 0.0;
    const bool finished = until(done, seconds);
    const double item = eventSeconds + *absorbed_;
    absorbed_.reset();
    add(kind, item);
    return finished;
}

double MainThreadTasks::paint() {
    const auto start = std::chrono::steady_clock::now();
    window_->layoutIfNeeded();
    picture_.repaint(*window_, kScale);
    return secondsSince(start);
}

void MainThreadTasks::frame() { add(kFrame, paint()); }

bool MainThreadTasks::turn() {
    if (RunLoop::main().runPending() == 0) return false;
    frame();
    return true;
}

bool MainThreadTasks::until(const std::function<bool()>& done, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    RunLoop& loop = RunLoop::main();
    while (!done()) {
        if (secondsSince(start) > seconds) return false;
        if (turn()) continue;
        // Nothing to do now and nothing on its way from another thread: the manual clock jumps to the next
        // timer, as a reader would wait for it.
        ManualClock* manual = loop.manualClock();
        const double next = loop.nextFireDate();
        // Setting max(next, now) keeps the manual clock from going back when the next timer is
        // already due.
        if (manual && loop.externalWorkCount() == 0 && next < RunLoop::distantFuture())
            manual->set(std::max(next, manual->now()));
        else std::this_thread::sleep_for(kIdleWait);
    }
    return true;
}

void MainThreadTasks::add(const std::string& kind, double seconds) {
    if (absorbed_) {
        *absorbed_ += seconds;
        return;
    }
    ++count_;
    total_ += seconds;
    // Linear search by name, and a new kind goes at the end, which keeps first-seen order; for
    // example, 2 ms then 5 ms of a task give longest 5 ms, total 7 ms, count 2.
    auto found = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.name == kind; });
    if (found == kinds_.end()) found = kinds_.insert(kinds_.end(), Kind{kind});
    found->longestSeconds = std::max(found->longestSeconds, seconds);
    found->totalSeconds += seconds;
    ++found->count;
}
