// A screen's own delayed calls and timers stop when it is taken off the screen, even while something
// else (a request in flight) still holds it; covering it with another screen does not stop them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/NavigationController.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// Loading the view queues a call after 1 second and a timer repeating every 0.5 seconds; both are
// bound weakly, so a waiting one does not keep the screen alive.
class TickingScreen : public ViewController {
public:
    void viewDidLoad() override {
        after(1, bindWeak(this, [](TickingScreen& s) { ++s.delayed; }));
        scheduleTimer(0.5, true, bindWeak(this, [](TickingScreen& s) { ++s.ticks; }));
    }
    // delayed counts the one-off call; ticks counts the repeating timer's firings.
    int delayed = 0;
    int ticks = 0;
};

class ScreenTimersTest : public ControllerTestFixture {};

TEST_F(ScreenTimersTest, TimersRunWhileTheScreenIsShownOrCoveredAndStopWhenItIsTakenOff) {
    struct Case {
        const char* name;
        // Takes the ticking screen off or covers it; other is a fresh controller for the cases
        // that push or replace.
        std::function<void(NavigationController&, const std::shared_ptr<ViewController>& other)> leave;
        bool stops;
    };
    const Case cases[] = {
        {"covered by a push",
         [](NavigationController& nav, const auto& other) { nav.pushViewController(other, false); }, false},
        {"popped", [](NavigationController& nav, const auto&) { nav.popViewController(false); }, true},
        {"popped with animation", [](NavigationController& nav, const auto&) { nav.popViewController(true); }, true},
        {"replaced in the stack",
         [](NavigationController& nav, const auto& other) {
             // Keeps the stack's first controller and swaps the ticking screen for other.
             nav.setViewControllers({nav.viewControllers()[0], other});
         },
         true},
        {"its container dismissed", [](NavigationController& nav, const auto&) { nav.dismissViewController(false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = screen("Root");
        auto window = showWindow(root);
        auto ticking = std::make_shared<TickingScreen>();
        auto nav = NavigationController::create(std::make_shared<ViewController>());
        root->presentViewController(nav, false);
        nav->pushViewController(ticking, false);
        // At 0.6 seconds the timer has fired once, at 0.5, and the 1-second call is still waiting.
        advance(0.6);
        ASSERT_EQ(ticking->ticks, 1);

        c.leave(*nav, std::make_shared<ViewController>());
        // 0.6 + 2 = 2.6 seconds in all.
        advance(2);  // `ticking` is still held here, as a reply on its way would hold it
        EXPECT_EQ(ticking->delayed, c.stops ? 0 : 1);
        // When the callbacks keep running, the timer fires at 0.5, 1.0, 1.5, 2.0 and 2.5 (5 ticks)
        // and the call at 1.0 (delayed 1); when they stop, ticks stays at the 1 seen before and
        // delayed at 0.
        EXPECT_EQ(ticking->ticks, c.stops ? 1 : 5);
        environment.restartProcess();
    }
}

TEST_F(ScreenTimersTest, AScreenThatEndsTakesItsTimersWithIt) {
    auto ticking = std::make_shared<TickingScreen>();
    // Asking for the view loads it, which runs viewDidLoad and queues both callbacks.
    ticking->view();
    std::weak_ptr<TickingScreen> watch = ticking;
    ticking.reset();
    EXPECT_TRUE(watch.expired()) << "a waiting timer does not keep its screen";
    // The main run loop has nothing left to fire once the screen is gone.
    EXPECT_EQ(RunLoop::main().nextFireDate(), RunLoop::distantFuture()) << "and is stopped with it";
}

}  // namespace
