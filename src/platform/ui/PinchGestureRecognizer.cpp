#include "platform/ui/PinchGestureRecognizer.h"

#include "platform/ui/View.h"

PinchGestureRecognizer::PinchGestureRecognizer(PinchAction action) {
    if (action)
        addAction(
            [action = std::move(action)](GestureRecognizer& r) { action(static_cast<PinchGestureRecognizer&>(r)); });
}

bool PinchGestureRecognizer::simulatePinch(const std::vector<double>& scales) {
    if (!mayBegin()) return false;
    setLocationInOwnViewCenter();
    scale_ = 1;
    velocity_ = 0;
    setState(GestureState::Began);
    for (double s : scales) {
        if (state() != GestureState::Began && state() != GestureState::Changed) return false;
        velocity_ = s - scale_;
        scale_ = s;
        setState(GestureState::Changed);
    }
    if (state() != GestureState::Began && state() != GestureState::Changed) return false;
    velocity_ = 0;
    setState(GestureState::Ended);
    return true;
}
