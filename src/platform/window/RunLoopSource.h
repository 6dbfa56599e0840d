#pragma once
// Runs a run loop inside GLib's main context, so the window's events, WebKit and our own tasks and
// timers share one thread and one wait. The source's timeout is the next timer's fire date; a post
// from another thread wakes the context (g_main_context_wakeup); nothing wakes while nothing is due.

#include <functional>

typedef struct _GSource GSource;

namespace platform {

class RunLoop;

class RunLoopSource {
public:
    // Attached to the default main context until destroyed. `turnDidWork` runs after every turn that
    // ran a task or a timer: the only times the view tree can have changed outside input handlers.
    RunLoopSource(RunLoop& loop, std::function<void()> turnDidWork);
    ~RunLoopSource();
    RunLoopSource(const RunLoopSource&) = delete;
    RunLoopSource& operator=(const RunLoopSource&) = delete;

    // How long GLib may sleep before the loop has work: 0 when work is ready now, -1 for no limit,
    // else milliseconds, rounded up so that a wake-up never comes before the timer is due.
    static int waitMilliseconds(const RunLoop& loop);

private:
    struct Source;

    RunLoop& loop_;
    std::function<void()> turnDidWork_;
    GSource* source_;
};

}  // namespace platform
