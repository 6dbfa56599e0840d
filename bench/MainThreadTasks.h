#pragma once
// The main thread's work while a benchmark drives the app, task by task: every posted task and timer
// firing of the main run loop (its task observer), every input event the benchmark sends and every frame
// (the window's layout pass and its picture painted at scale 2, as the window host paints after a change).
// Each is timed by the steady clock (wall time); it keeps the longest one and the sum.

#include <functional>
#include <memory>
#include <string>

#include "platform/window/WindowFrame.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Window;
}

class MainThreadTasks {
public:
    explicit MainThreadTasks(std::shared_ptr<Window> window);
    ~MainThreadTasks();
    MainThreadTasks(const MainThreadTasks&) = delete;
    MainThreadTasks& operator=(const MainThreadTasks&) = delete;

    // Starts counting afresh: what ran before (setting the case up) is not the case's.
    void restart();

    // One input event (or the call that starts the case's work) as the window host handles it: the event
    // timed as one task, the frame it asks for, then the run loop's turn and its frame.
    void input(const std::function<void()>& event);
    // One frame: layout, then the picture at scale 2.
    void frame();
    // Runs what the run loop has ready, then a frame when anything ran, as the window host does after a
    // turn that did work. Returns whether anything ran.
    bool turn();
    // Turns until `done` holds or `seconds` of real time have passed. Between turns it waits in real time
    // for work of other threads; with the manual clock and nothing on its way, time jumps to the next
    // timer. Returns done().
    bool until(const std::function<bool()>& done, double seconds = 60);

    double longestSeconds() const { return longest_; }
    const std::string& longestKind() const { return longestKind_; }
    double totalSeconds() const { return total_; }
    int count() const { return count_; }

private:
    void add(const char* kind, double seconds);

    std::shared_ptr<Window> window_;
    WindowFrame picture_;
    double longest_ = 0;
    std::string longestKind_ = "nothing";
    double total_ = 0;
    int count_ = 0;
};
