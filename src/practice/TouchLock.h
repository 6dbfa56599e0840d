#pragma once
// Keeps a view from taking touches for a fixed time after each lock(). A lock taken while one runs moves
// the end out instead of starting a second countdown, so an earlier lock cannot end a later one early.
// The countdown is this object's own, not the screen's: a lock taken just before the screen is covered
// (a pushed or presented screen) still ends, and the screen takes touches when it shows again. It ends
// with the object (a screen keeps it).
#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/foundation/TimerGroup.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

class TouchLock {
public:
    explicit TouchLock(double seconds) : seconds_(seconds) {}

    void lock(const std::shared_ptr<View>& view);

private:
    bool isCounting() const { return pending_ && pending_->isValid(); }

    double seconds_;
    std::weak_ptr<View> view_;
    std::shared_ptr<Timer> pending_;
    TimerGroup timers_;
};
