#pragma once
// A view that the user operates: enabled/selected/highlighted state and actions per event.
// Actions are std::function callbacks receiving the control. An enabled control follows the finger that
// goes down on it: TouchDown and the highlight, TouchDragInside or TouchDragOutside as it moves (inside:
// within kTrackingMargin of the bounds, the highlight following), then TouchUpInside (a tap) or
// TouchUpOutside as it lifts. A finger that moves further than a tap's slop (TouchDispatcher) is a drag,
// not the control's: like a touch taken by a gesture recognizer, it ends with TouchCancel. A disabled
// control passes its touches on to its superview.

#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace platform {

// Events a control reports; they combine with | when adding a target.
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllEvents = 0xffffffffu,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasEvent(ControlEvent set, ControlEvent event) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(event)) != 0;
}

// States a control shows; Normal is the absence of the others. Per-state properties fall back to Normal.
enum class ControlState : unsigned {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2,
};
constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(const std::shared_ptr<Control>& sender)>;

    static constexpr double kTrackingMargin = 70;

    Control() = default;
    explicit Control(Rect frame) : View(frame) {}

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // The combination of the flags above.
    ControlState state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a) {
        horizontalAlignment_ = a;
        setNeedsLayout();
    }
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a) {
        verticalAlignment_ = a;
        setNeedsLayout();
    }

    // Adds an action for the given events; actions run in the order they were added.
    void addTarget(ControlEvent events, Action action);
    // Drops every action registered for any of `events`.
    void removeTargets(ControlEvent events);
    bool hasTargets(ControlEvent event) const;
    // Runs the actions registered for `event` (a disabled control still runs them when asked directly).
    void sendActions(ControlEvent event);

    // True while it follows a finger.
    bool isTracking() const { return tracking_.has_value(); }
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    std::string typeName() const override { return "Control"; }

protected:
    // A tap lifted at `point` (bounds coordinates), just before TouchUpInside is sent: kinds with parts
    // (segments, a field's clear button) act on the part there.
    virtual void tappedAt(Point /*point*/) {}

private:
    struct Target {
        ControlEvent events;
        Action action;
    };
    bool isInside(const Touch& touch) const;

    std::optional<int> tracking_;  // the finger followed
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    std::vector<Target> targets_;
};

}  // namespace platform
