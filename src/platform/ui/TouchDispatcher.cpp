/*
 * Routes each finger from touch-down to lift. begin hit-tests the root, gathers the recognizers of
 * the hit view and its ancestors into one shared arena, and stores a Finger record keyed by its
 * number. Later phases feed the same recognizers first, then the view, unless a recognizer or a
 * drag past kTapSlop has taken the touch from it. The arena's recognized callback marks every
 * finger whose recognizers include the winner, and cancels the view's touches when the winner
 * cancels touches in the view. Recognizer and view callbacks can re-enter and erase a finger, so
 * each step looks the finger up again instead of holding on to a reference.
 */
#include "platform/ui/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

std::vector<std::shared_ptr<GestureRecognizer>> TouchDispatcher::recognizersFor(const std::shared_ptr<View>& hit,
                                                                                Point start) {
    // Walks up from the hit view. Once an enabled control has been passed, tap recognizers on the
    // views above it are skipped, while the control's own recognizers and those below it are kept.
    // Example: for a button inside a cell with a tap recognizer, the cell's tap never sees the
    // button's touches.
    std::vector<std::shared_ptr<GestureRecognizer>> found;
    bool aboveControl = false;
    for (auto v = hit; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            if (!r->isEnabled()) continue;
            if (aboveControl && dynamic_cast<TapGestureRecognizer*>(r.get())) continue;
            found.push_back(r);
        }
        if (auto* control = dynamic_cast<Control*>(v.get()); control && control->isEnabled()) aboveControl = true;
    }
    // An edge pan hears the touches first, so it begins before a scroll view under it can.
    std::stable_partition(found.begin(), found.end(), [start](const auto& r) {
        const auto* pan = dynamic_cast<const PanGestureRecognizer*>(r.get());
        return pan && pan->startsAtLeadingEdge(start);
    });
    return found;
}

void TouchDispatcher::deliverToView(View& view, const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Began: view.touchBegan(touch); break;
    case TouchPhase::Moved: view.touchMoved(touch); break;
    case TouchPhase::Ended: view.touchEnded(touch); break;
    case TouchPhase::Cancelled: view.touchCancelled(touch); break;
    }
}

TouchDispatcher::Outcome TouchDispatcher::begin(const std::shared_ptr<View>& root, const Touch& touch) {
    auto hit = root->hitTest(touch.location);
    if (!hit) return Outcome{};
    // The arena is made for the first finger down and shared by every finger until the last one
    // lifts. Its callback is bound weakly to this dispatcher.
    if (!arena_) {
        arena_ = std::make_shared<GestureArena>();
        arena_->on_recognized = bindWeak(this, &TouchDispatcher::recognized);
    }
    Finger& finger = fingers_[touch.finger];
    // Overwrites any stale record for this finger number, so every flag starts false.
    finger = Finger{touch, hit, recognizersFor(hit, touch.location)};
    for (auto v = hit; v; v = v->superview()) {
        if (const auto* scroll = dynamic_cast<const ScrollView*>(v.get())) {
            // Only the nearest scroll view above the hit view is asked. A finger whose drags it
            // keeps is exempt from the slop check.
            finger.keepsDrags = scroll->keepsDragsAt(touch.locationInView(*scroll));
            break;
        }
    }
    // All recognizers join the arena before any of them sees the touch.
    for (const auto& r : finger.recognizers) arena_->add(r);
    auto arena = arena_;
    // A copy is used because a recognizer recognizing can run callbacks that change fingers_.
    const auto recognizers = finger.recognizers;
    for (const auto& r : recognizers) r->handleTouch(touch, arena);
    auto found = fingers_.find(touch.finger);
    // A recognizer may already have ended things and erased the finger; the touch then counts as
    // taken.
    if (found == fingers_.end()) return Outcome{hit, true};
    if (!found->second.takenFromView) deliverToView(*hit, touch);
    found = fingers_.find(touch.finger);
    if (found == fingers_.end()) return Outcome{hit, true};
    // Taken when a recognizer recognized, or when the view chain handled the touch before the
    // root's handlers set reachedRoot.
    return Outcome{hit, found->second.recognized || !found->second.reachedRoot};
}

TouchDispatcher::Outcome TouchDispatcher::send(const std::shared_ptr<View>& root, int fingerNumber, TouchPhase phase,
                                               Point point, double time) {
    // Keeps the dispatcher alive through callbacks that may drop its last owner.
    auto keep = shared_from_this();
    if (phase == TouchPhase::Began) {
        // A second down for a finger already down is ignored and reported as not taken.
        if (isDown(fingerNumber)) return Outcome{fingers_[fingerNumber].view, false};
        return begin(root, Touch{fingerNumber, phase, point, point, point, time});
    }
    auto found = fingers_.find(fingerNumber);
    if (found == fingers_.end()) return Outcome{};
    Finger& finger = found->second;
    const Touch touch{fingerNumber, phase, point, finger.last.location, finger.last.startLocation, time};
    finger.last = touch;
    // Reset on every phase, so taken reflects only this phase's delivery.
    finger.reachedRoot = false;
    // Example: down at (0,0) and moved to (6,8) is exactly 10 away and still a tap; (6,9) is about
    // 10.8 away and becomes a drag. Cancels never count, and fingers whose drags a scroll view
    // keeps are exempt.
    if (phase != TouchPhase::Cancelled && !finger.keepsDrags &&
        std::hypot(point.x - touch.startLocation.x, point.y - touch.startLocation.y) > kTapSlop)
        finger.dragged = true;
    const auto view = finger.view;
    const auto recognizers = finger.recognizers;
    auto arena = arena_;
    for (const auto& r : recognizers) r->handleTouch(touch, arena);
    found = fingers_.find(fingerNumber);
    // The first phase past the slop sends the view touchCancelled once. After that, takenFromView
    // stops any further delivery.
    if (found != fingers_.end() && found->second.dragged && !found->second.takenFromView) {
        slipFromView(found->second);
        found = fingers_.find(fingerNumber);
    }
    // Delivers to the held copy of the view, since the finger's record may have been erased
    // meanwhile.
    if (found != fingers_.end() && !found->second.takenFromView) deliverToView(*view, touch);
    found = fingers_.find(fingerNumber);
    Outcome outcome{view, true};
    // A recognizer still deciding when the finger lifts (a double tap waiting for its second tap, a single
    // tap waiting for the double to fail) has the touches too.
    const bool deciding = touch.isFinal() && std::any_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
                              return r->isInPlay() && r->state() == GestureState::Possible;
                          });
    // A drag that no recognizer took was nobody's, whatever the view did before the finger slipped away.
    if (found != fingers_.end())
        outcome.taken = found->second.recognized || deciding || (!found->second.reachedRoot && !found->second.dragged);
    // On lift or cancel the finger is forgotten. The arena goes with the last finger, so the next
    // down starts a fresh one.
    if (touch.isFinal()) {
        fingers_.erase(fingerNumber);
        if (fingers_.empty()) arena_.reset();
    }
    return outcome;
}

void TouchDispatcher::slipFromView(Finger& finger) {
    // Set first, so nothing the view does during the cancel can lead to a second delivery.
    finger.takenFromView = true;
    Touch cancelled = finger.last;
    cancelled.phase = TouchPhase::Cancelled;
    // A copy keeps the view alive through its own touchCancelled.
    auto view = finger.view;
    view->touchCancelled(cancelled);
}

void TouchDispatcher::reachedRoot(int finger) {
    if (auto found = fingers_.find(finger); found != fingers_.end()) found->second.reachedRoot = true;
}

void TouchDispatcher::recognized(GestureRecognizer& winner) {
    for (auto& [number, finger] : fingers_) {
        // Fingers whose recognizers do not include the winner are left alone.
        if (std::find_if(finger.recognizers.begin(), finger.recognizers.end(),
                         [&winner](const auto& r) { return r.get() == &winner; }) == finger.recognizers.end())
            continue;
        finger.recognized = true;
        // A winner that does not cancel touches still marks the finger as recognized, so the
        // outcome counts as taken while the view keeps hearing the touch.
        if (!winner.cancelsTouchesInView() || finger.takenFromView) continue;
        slipFromView(finger);
    }
}

}  // namespace platform
