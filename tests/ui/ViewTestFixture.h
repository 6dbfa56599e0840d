#pragma once
// Views on the manual clock, each case in a fresh process (see TestEnvironment).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/automation/ScreenDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

class ViewTestFixture : public ::testing::Test {
protected:
    TestEnvironment environment;
};

// A root that counts as a window, as the navigation layer's window does.
class TestWindow : public View {
public:
    using View::View;
    bool isWindow() const override { return true; }
};

// Views in a window over the screen that only events reach: the driver's fingers and keys, or a finger's
// single events sent by hand.
class TouchTestFixture : public ViewTestFixture {
protected:
    void send(TouchPhase phase, Point at, int finger = 1) { window->sendTouch(finger, phase, at); }
    // One finger down at `from`, moved through each of `moves` (translations from there), lifted at the last.
    void drag(Point from, const std::vector<Point>& moves) {
        send(TouchPhase::Began, from);
        Point at = from;
        for (const Point& move : moves) {
            at = Point{from.x + move.x, from.y + move.y};
            send(TouchPhase::Moved, at);
        }
        send(TouchPhase::Ended, at);
    }

    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 568));
    ScreenDriver driver{window};
};
