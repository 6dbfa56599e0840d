#pragma once
// Recognizes a number of taps: each finger goes down and lifts without moving further than
// kAllowableMovement, and the next tap of a multiple tap follows within kMaximumTapInterval on the run
// loop's clock. A tap that requires another recognizer to fail (a single tap waiting for a double tap)
// fires only once that one has failed.

#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class Timer;

class TapGestureRecognizer : public GestureRecognizer {
public:
    using TapAction = std::function<void(TapGestureRecognizer&)>;

    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;

    TapGestureRecognizer() = default;
    explicit TapGestureRecognizer(TapAction action);
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }

    std::string typeName() const override { return "TapGestureRecognizer"; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;

private:
    void stopWaiting();

    int tapsRequired_ = 1;
    int taps_ = 0;
    std::shared_ptr<Timer> nextTapDeadline_;
};

}  // namespace platform
