#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/View.h"

PanGestureRecognizer::PanGestureRecognizer(PanAction action) {
    if (action)
        addAction([action = std::move(action)](GestureRecognizer& r) { action(static_cast<PanGestureRecognizer&>(r)); });
}

Point PanGestureRecognizer::translationInView(const View*) const {
    return Point{translation_.x - offset_.x, translation_.y - offset_.y};
}

void PanGestureRecognizer::setTranslation(Point translation, const View*) {
    offset_ = Point{translation_.x - translation.x, translation_.y - translation.y};
}

Point PanGestureRecognizer::velocityInView(const View*) const { return velocity_; }

bool PanGestureRecognizer::simulateBegin() {
    auto v = view();
    if (!v) return false;
    Rect b = v->bounds();
    return simulateBegin(Point{b.midX(), b.midY()});
}

bool PanGestureRecognizer::simulateBegin(Point pointInView) {
    if (state() == GestureState::Began || state() == GestureState::Changed) return false;
    if (!mayBegin()) return false;
    setLocationInOwnView(pointInView);
    start_ = locationInView(nullptr);
    translation_ = offset_ = velocity_ = Point{};
    setState(GestureState::Began);
    return true;
}

bool PanGestureRecognizer::simulateMove(Point totalTranslation, Point velocity) {
    if (state() != GestureState::Began && state() != GestureState::Changed) return false;
    translation_ = totalTranslation;
    velocity_ = velocity;
    auto v = view();
    Point startInView = v ? v->convertPointFrom(start_, nullptr) : start_;
    setLocationInOwnView(Point{startInView.x + totalTranslation.x, startInView.y + totalTranslation.y});
    setState(GestureState::Changed);
    return true;
}

bool PanGestureRecognizer::simulateEnd(Point velocity) {
    if (state() != GestureState::Began && state() != GestureState::Changed) return false;
    velocity_ = velocity;
    setState(GestureState::Ended);
    return true;
}

bool PanGestureRecognizer::simulateCancel() {
    if (state() != GestureState::Began && state() != GestureState::Changed) return false;
    setState(GestureState::Cancelled);
    return true;
}

bool PanGestureRecognizer::simulateDrag(Point translation, int steps) {
    if (!simulateBegin()) return false;
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        double f = static_cast<double>(i) / steps;
        if (!simulateMove(Point{translation.x * f, translation.y * f})) return false;
    }
    return simulateEnd();
}
