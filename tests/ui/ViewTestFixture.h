#pragma once
// Views on the manual clock, each case in a fresh process (see TestEnvironment).

#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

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
