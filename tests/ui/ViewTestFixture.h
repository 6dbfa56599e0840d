#pragma once
// Puts the toolkit's process-wide state back between cases: a manual clock on the main run loop, no
// first responder, the keyboard hidden, the default measurer and screen, no observers.

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

class ViewTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().setClock(std::make_shared<ManualClock>());
    }
    void TearDown() override {
        Responder::clear();
        KeyboardNotifications::reset();
        TextMeasurer::setShared(nullptr);
        Screen::main().reset();
        NotificationCenter::defaultCenter().reset();
        RunLoop::main().reset();
    }
};

// A root that counts as a window, as the navigation layer's window does.
class TestWindow : public View {
public:
    using View::View;
    bool isWindow() const override { return true; }
};
