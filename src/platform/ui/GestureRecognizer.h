#pragma once
// Base of the gesture recognizers attached to views. The window hands a recognizer every touch that
// starts on its view or inside it (see GestureArena); the recognizer moves through its states as the
// fingers move and runs its actions on each change: Began, Changed, Ended or Cancelled for a continuous
// gesture (a pan), straight to Ended for a discrete one (a tap). A gesture it cannot be fails quietly.
// One that must wait for another to fail (a single tap waiting for a double tap) recognizes only once that
// one has failed, and fails when that one recognizes. A recognizer that recognizes cancels the touches of
// the views under it (they hear touchCancelled) unless cancelsTouchesInView is off.
// The recognizer holds its view weakly; the view owns its recognizers.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Touch.h"

namespace platform {

class View;
class GestureArena;
class GestureRecognizer;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    // Asked before the gesture begins (or a discrete gesture is recognized); false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = nullptr);
    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void addAction(Action action);
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    // Switching a recognizer off cancels a gesture in progress and drops one being decided.
    void setEnabled(bool enabled);
    GestureState state() const { return state_; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    // The owner's own condition for beginning (a scroll view begins only along an axis it scrolls), asked
    // with the delegate.
    std::function<bool(GestureRecognizer&)> on_shouldBegin;

    // This recognizer may recognize only once `other` has failed (a single tap waiting for a double tap).
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
    std::shared_ptr<GestureRecognizer> requiredToFail() const { return requiredToFail_.lock(); }

    // Where the touches are (their centroid), in `view`'s coordinates; null means the window.
    Point locationInView(const View* view) const;
    Point locationInView(const std::shared_ptr<View>& view) const { return locationInView(view.get()); }
    int numberOfTouches() const { return static_cast<int>(fingers_.size()); }

    virtual std::string typeName() const { return "GestureRecognizer"; }

    // Used by View when the recognizer is attached or removed.
    void attachToView(const std::shared_ptr<View>& view) { view_ = view; }
    void detachFromView();
    // Used by the window: a touch of a sequence that this recognizer decides on with the others of `arena`.
    void handleTouch(const Touch& touch, const std::shared_ptr<GestureArena>& arena);
    // Used by the arena: another recognizer of the sequence has recognized.
    void loseTo(GestureRecognizer& winner);
    // Whether it is deciding on a gesture now (touches seen since it was last ready, or waiting).
    bool isInPlay() const { return inPlay_; }

protected:
    // What each kind does with the touches; the base has already recorded where the fingers are.
    virtual void touchBegan(const Touch& /*touch*/) {}
    virtual void touchMoved(const Touch& /*touch*/) {}
    virtual void touchEnded(const Touch& /*touch*/) {}
    // By default a gesture in progress is cancelled and an undecided one fails.
    virtual void touchCancelled(const Touch& touch);
    // Back to the start for the next gesture.
    virtual void reset() {}

    // Whether the gesture may start now: enabled, attached to an interactive view, owner and delegate
    // agreeing.
    bool mayBegin();
    // Moves to `state` and runs the actions (for every state except Possible and Failed). Recognizing
    // (Began, or Ended straight from Possible) waits for a required failure, and wins the arena.
    void setState(GestureState state);
    // Where the finger went down, for recognizers that measure from there.
    std::optional<Point> startOf(int finger) const;
    const std::map<int, Point>& fingers() const { return fingers_; }

private:
    void apply(GestureState state);
    void resolveWaiting(bool otherFailed);
    void finishIfIdle();
    bool isFinal() const;

    std::weak_ptr<View> view_;
    std::vector<Action> actions_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::weak_ptr<GestureRecognizer> requiredToFail_;
    std::vector<std::weak_ptr<GestureRecognizer>> waiters_;  // those that wait for this one to fail
    std::optional<GestureState> waiting_;                    // the recognition held until the other fails
    std::shared_ptr<GestureArena> arena_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool inPlay_ = false;
    std::map<int, Point> fingers_;  // in window coordinates
    std::map<int, Point> starts_;
    Point locationInWindow_;
};

}  // namespace platform
