#pragma once
// The main thread's work while a benchmark drives the app, item by item, each of a kind: every posted task
// and timer firing of the main run loop (its task observer: "a task"), every input event the benchmark
// sends timed together with the frame it asks for (of the kind the benchmark names: "a key typed, with its
// frame"), and every frame the window paints after a turn of the loop that did work ("a frame": the
// window's layout pass and its picture painted at scale 2, as the window host paints after a change).
// Each is timed by the steady clock (wall time); it keeps, per kind, the longest item, the sum and the
// count, and the same over all items.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/WindowFrame.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Window;
}

class MainThreadTasks {
public:
    static constexpr const char* kTask = "a task";
    static constexpr const char* kFrame = "a frame";
    static constexpr const char* kEvent = "an event, with its frame";

    // The items of one kind so far.
    struct Kind {
        std::string name;
        double longestSeconds = 0;
        double totalSeconds = 0;
        int count = 0;
    };

    explicit MainThreadTasks(std::shared_ptr<Window> window);
    ~MainThreadTasks();
    MainThreadTasks(const MainThreadTasks&) = delete;
    MainThreadTasks& operator=(const MainThreadTasks&) = delete;

    // A new launch's window: what is painted from now on, and the run loop observed again (a process
    // restart resets the loop, its observer with it).
    void relaunched(std::shared_ptr<Window> window);
    // Starts counting afresh: what ran before (setting the case up) is not the case's.
    void restart();

    // One input event (or the call that starts the case's work) as the window host handles it: the event
    // and the frame it asks for, timed as one item of `kind`, then the run loop's turn and its frame.
    void input(const std::function<void()>& event, const std::string& kind = kEvent);
    // One input event whose work the app finishes in tasks it posts (a paste: the text laid out after the
    // pasteboard is read): the event, its frame, and the tasks and frames of the turns until `done` holds,
    // timed as one item of `kind` (their own times, not the waits between them). Returns done().
    bool inputUntil(const std::function<void()>& event, const std::function<bool()>& done, const std::string& kind,
                    double seconds = 60);
    // One frame: layout, then the picture at scale 2.
    void frame();
    // Runs what the run loop has ready, then a frame when anything ran, as the window host does after a
    // turn that did work. Returns whether anything ran.
    bool turn();
    // Turns until `done` holds or `seconds` of real time have passed. Between turns it waits in real time
    // for work of other threads; with the manual clock and nothing on its way, time jumps to the next
    // timer. Returns done().
    bool until(const std::function<bool()>& done, double seconds = 60);

    // Every kind seen since the last restart, in the order first seen.
    const std::vector<Kind>& kinds() const { return kinds_; }
    double totalSeconds() const { return total_; }
    int count() const { return count_; }

private:
    void observe();
    // Lays the window out and paints it; the seconds it took.
    double paint();
    void add(const std::string& kind, double seconds);

    std::shared_ptr<Window> window_;
    WindowFrame picture_;
    std::vector<Kind> kinds_;
    // While an input's own work runs: the seconds of its tasks and frames, kept for its one item.
    std::optional<double> absorbed_;
    double total_ = 0;
    int count_ = 0;
};
