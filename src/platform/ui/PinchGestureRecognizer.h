#pragma once
// Recognizes a two-finger pinch: the scale relative to the start (1 = unchanged) and its velocity.

#include "platform/ui/GestureRecognizer.h"

class PinchGestureRecognizer : public GestureRecognizer {
public:
    using PinchAction = std::function<void(PinchGestureRecognizer&)>;

    PinchGestureRecognizer() = default;
    explicit PinchGestureRecognizer(PinchAction action);

    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    double velocity() const { return velocity_; }

    // Driver: a pinch that begins, passes the given scales in order (Changed for each) and ends.
    bool simulatePinch(const std::vector<double>& scales);

    std::string typeName() const override { return "PinchGestureRecognizer"; }

private:
    double scale_ = 1;
    double velocity_ = 0;
};
