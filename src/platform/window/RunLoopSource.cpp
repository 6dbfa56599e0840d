#include "platform/window/RunLoopSource.h"

#include <glib.h>

#include <climits>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {
// Longer waits are cut here (a far-future timer); waking once a day costs nothing.
constexpr double kLongestWaitMilliseconds = 24.0 * 3600 * 1000;
}  // namespace

struct RunLoopSource::Source {
    GSource base;
    RunLoopSource* owner;
};

int RunLoopSource::waitMilliseconds(const RunLoop& loop) {
    if (loop.hasPostedTasks()) return 0;
    const double next = loop.nextFireDate();
    // Under a manual clock only advance() makes timers due: wait for posts alone.
    if (loop.manualClock()) return next <= loop.now() ? 0 : -1;
    if (next >= RunLoop::distantFuture()) return -1;
    const double milliseconds = std::ceil((next - loop.now()) * 1000);
    if (milliseconds <= 0) return 0;
    return static_cast<int>(std::min(milliseconds, kLongestWaitMilliseconds));
}

RunLoopSource::RunLoopSource(RunLoop& loop, std::function<void()> turnDidWork)
    : loop_(loop), turnDidWork_(std::move(turnDidWork)) {
    static GSourceFuncs funcs = {// prepare
                                 [](GSource* source, gint* timeout) -> gboolean {
                                     *timeout = waitMilliseconds(reinterpret_cast<Source*>(source)->owner->loop_);
                                     return *timeout == 0;
                                 },
                                 // check: after the poll, whatever woke us
                                 [](GSource* source) -> gboolean {
                                     return waitMilliseconds(reinterpret_cast<Source*>(source)->owner->loop_) == 0;
                                 },
                                 // dispatch
                                 [](GSource* source, GSourceFunc, gpointer) -> gboolean {
                                     RunLoopSource* owner = reinterpret_cast<Source*>(source)->owner;
                                     if (owner->loop_.runPending() > 0 && owner->turnDidWork_) owner->turnDidWork_();
                                     return G_SOURCE_CONTINUE;
                                 },
                                 nullptr, nullptr, nullptr};
    source_ = g_source_new(&funcs, sizeof(Source));
    reinterpret_cast<Source*>(source_)->owner = this;
    g_source_set_name(source_, "quillora run loop");
    g_source_attach(source_, nullptr);
    // A post from any thread interrupts GLib's poll, which then asks prepare() again.
    loop_.setWakeUp([] { g_main_context_wakeup(nullptr); });
}

RunLoopSource::~RunLoopSource() {
    loop_.setWakeUp(nullptr);
    g_source_destroy(source_);
    g_source_unref(source_);
}

}  // namespace platform
