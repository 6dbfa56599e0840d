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

MainThreadTasks::MainThreadTasks(std::shared_ptr<Window> window) : window_(std::move(window)) {
    RunLoop::main().setTaskObserver([this](double seconds) { add("a task", seconds); });
}

MainThreadTasks::~MainThreadTasks() { RunLoop::main().setTaskObserver(nullptr); }

void MainThreadTasks::restart() {
    longest_ = 0;
    longestKind_ = "nothing";
    total_ = 0;
    count_ = 0;
}

void MainThreadTasks::input(const std::function<void()>& event) {
    const auto start = std::chrono::steady_clock::now();
    event();
    add("an event", secondsSince(start));
    frame();
    turn();
}

void MainThreadTasks::frame() {
    const auto start = std::chrono::steady_clock::now();
    window_->layoutIfNeeded();
    picture_.repaint(*window_, kScale);
    add("a frame", secondsSince(start));
}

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
        if (manual && loop.externalWorkCount() == 0 && next < RunLoop::distantFuture())
            manual->set(std::max(next, manual->now()));
        else std::this_thread::sleep_for(kIdleWait);
    }
    return true;
}

void MainThreadTasks::add(const char* kind, double seconds) {
    ++count_;
    total_ += seconds;
    if (seconds > longest_) {
        longest_ = seconds;
        longestKind_ = kind;
    }
}
