#pragma once
// Recognizes a two-finger pinch: it begins once the distance between the fingers has changed by
// kMinimumDistance, then reports the scale (the distance over the distance when the second finger went
// down; 1 = unchanged) and its velocity per second, and ends when a finger lifts.

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class PinchGestureRecognizer : public GestureRecognizer {
public:
    using PinchAction = std::function<void(PinchGestureRecognizer&)>;

    static constexpr double kMinimumDistance = 4;

    PinchGestureRecognizer() = default;
    explicit PinchGestureRecognizer(PinchAction action);

    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    double velocity() const { return velocity_; }

    std::string typeName() const override { return "PinchGestureRecognizer"; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;

private:
    double spread() const;

    double startSpread_ = 0;
    double scale_ = 1;
    double velocity_ = 0;
    double lastTime_ = 0;
};

}  // namespace platform
