/*
 * Keeps a control's state flags and its actions per event, and follows one finger at a time. The
 * touch handlers track the first finger down, update the highlight and send events through
 * sendActions, which runs the actions registered for that event. tappedAt runs before
 * TouchUpInside, so a control with parts acts on the tapped part before its actions see the tap.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

void Control::setEnabled(bool enabled) { enabled_ = enabled; }
void Control::setSelected(bool selected) { selected_ = selected; }
void Control::setHighlighted(bool highlighted) { highlighted_ = highlighted; }

ControlState Control::state() const {
    unsigned s = 0;
    if (highlighted_) s |= static_cast<unsigned>(ControlState::Highlighted);
    if (!enabled_) s |= static_cast<unsigned>(ControlState::Disabled);
    if (selected_) s |= static_cast<unsigned>(ControlState::Selected);
    return static_cast<ControlState>(s);
}

void Control::addTarget(ControlEvent events, Action action) {
    // An empty action is dropped here, so sendActions never calls one.
    if (action) targets_.push_back(Target{events, std::move(action)});
}

void Control::removeTargets(ControlEvent events) {
    unsigned mask = static_cast<unsigned>(events);
    // Only the given bits are cleared: a target for TouchDown | TouchUpInside that loses TouchDown
    // keeps running on TouchUpInside. Only targets left with no events are erased.
    for (auto& t : targets_) t.events = static_cast<ControlEvent>(static_cast<unsigned>(t.events) & ~mask);
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& t) { return static_cast<unsigned>(t.events) == 0; }),
                   targets_.end());
}

bool Control::hasTargets(ControlEvent event) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [event](const Target& t) { return hasEvent(t.events, event); });
}

void Control::sendActions(ControlEvent event) {
    // Copy first: an action may add or remove targets, or drop the last owner of this control.
    auto self = this->self<Control>();
    std::vector<Action> due;
    for (const auto& t : targets_)
        if (hasEvent(t.events, event)) due.push_back(t.action);
    for (const auto& action : due) action(self);
}

bool Control::isInside(const Touch& touch) const {
    const Point at = touch.locationInView(*this);
    // Negative insets grow the bounds by the margin on each side: a 100 by 44 control counts x
    // from -70 to 170 and y from -70 to 114 as inside.
    return bounds().insetBy(-kTrackingMargin, -kTrackingMargin).contains(at);
}

void Control::touchBegan(const Touch& touch) {
    if (!enabled_) return View::touchBegan(touch);
    if (tracking_) return;  // one finger at a time
    // Keeps the control alive while TouchDown actions run, as they may drop its last owner.
    auto keep = shared_from_this();
    tracking_ = touch.finger;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchMoved(const Touch& touch) {
    if (!tracking_) return View::touchMoved(touch);
    // Touches of any other finger are ignored while one is followed.
    if (*tracking_ != touch.finger) return;
    auto keep = shared_from_this();
    const bool inside = isInside(touch);
    if (inside != highlighted_) setHighlighted(inside);
    sendActions(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
}

void Control::touchEnded(const Touch& touch) {
    if (!tracking_) return View::touchEnded(touch);
    if (*tracking_ != touch.finger) return;
    auto keep = shared_from_this();
    tracking_.reset();
    setHighlighted(false);
    // A finger lifted outside the margin is no tap: no tappedAt, only TouchUpOutside.
    if (!isInside(touch)) {
        sendActions(ControlEvent::TouchUpOutside);
        return;
    }
    tappedAt(touch.locationInView(*this));
    sendActions(ControlEvent::TouchUpInside);
}

void Control::touchCancelled(const Touch& touch) {
    if (!tracking_) return View::touchCancelled(touch);
    if (*tracking_ != touch.finger) return;
    auto keep = shared_from_this();
    tracking_.reset();
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

}  // namespace platform
