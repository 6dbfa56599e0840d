#pragma once
// Base of the gesture recognizers attached to views. A recognizer runs its actions as its state moves;
// the screen driver moves it with the simulate... methods of each kind, since there are no real touches.
// The recognizer holds its view weakly; the view owns its recognizers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"

class View;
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
    // Switching a recognizer off cancels a gesture in progress.
    void setEnabled(bool enabled);
    GestureState state() const { return state_; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }

    // This recognizer may recognize only once `other` has failed (a single tap waiting for a double tap).
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
    std::shared_ptr<GestureRecognizer> requiredToFail() const { return requiredToFail_.lock(); }

    // Where the touch is (the centroid of the touches), in `view`'s coordinates; null means the window.
    Point locationInView(const View* view) const;
    Point locationInView(const std::shared_ptr<View>& view) const { return locationInView(view.get()); }

    virtual std::string typeName() const { return "GestureRecognizer"; }

    // Used by View when the recognizer is attached or removed.
    void attachToView(const std::shared_ptr<View>& view) { view_ = view; }
    void detachFromView() { view_.reset(); state_ = GestureState::Possible; }

protected:
    // Whether a gesture may start now: enabled, attached to an interactive view, delegate agreeing.
    bool mayBegin();
    // Moves to `state` and runs the actions (for every state except Possible and Failed).
    void setState(GestureState state);
    // Sets where the touch is, from a point in the view's own coordinates (or the view's centre).
    void setLocationInOwnView(Point point);
    void setLocationInOwnViewCenter();

private:
    std::weak_ptr<View> view_;
    std::vector<Action> actions_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::weak_ptr<GestureRecognizer> requiredToFail_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    Point locationInWindow_;
};
