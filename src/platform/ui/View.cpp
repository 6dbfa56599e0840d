/*
 * Implements the view tree. Subviews are held by shared pointers in back-to-front order, and each
 * view points to its superview weakly. Attach, detach and removal fire the will/did move hooks
 * and, when the root window changes, send didMoveToWindow down the subtree. Coordinates convert
 * through each view's origin in the root's superview space. Layout uses two flags: needsLayout_
 * for the view itself and subtreeNeedsLayout_ on its ancestors, which layoutIfNeeded follows down.
 * Hit testing, touch forwarding up the superview chain, recognizer ownership, the first-responder
 * hand-off and immediate animations complete the class.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cstdint>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/LayoutVisits.h"
#include "platform/ui/Responder.h"

namespace platform {

View::View() = default;

View::View(Rect frame) : frame_(frame) {}

View::~View() = default;

void View::setFrame(Rect frame) {
    // Only a size change asks for layout; moving the frame does not.
    const bool resized = frame.size != frame_.size;
    frame_ = frame;
    if (resized) setNeedsLayout();
}

void View::setBounds(Rect bounds) {
    setBoundsOrigin(bounds.origin);
    // Example: a frame of (0,0,100,100) has its centre at (50,50). A bounds size of 200×100 gives
    // the frame (-50,0,200,100).
    if (bounds.size != frame_.size) {
        // The phone keeps the centre when the bounds size changes.
        Point c = center();
        setFrame(
            Rect(c.x - bounds.size.width / 2, c.y - bounds.size.height / 2, bounds.size.width, bounds.size.height));
    }
}

void View::setBoundsOrigin(Point origin) { boundsOrigin_ = origin; }

void View::setCenter(Point c) {
    setFrame(Rect(c.x - frame_.size.width / 2, c.y - frame_.size.height / 2, frame_.size.width, frame_.size.height));
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Depth-first, self before subviews, subviews from back to front. The first match wins, so
    // with duplicate tags the earliest in that order is returned.
    if (tag_ == tag) return shared_from_this();
    for (const auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag)) return found;
    return nullptr;
}

void View::setHidden(bool hidden) { hidden_ = hidden; }

void View::setAlpha(double alpha) { alpha_ = std::clamp(alpha, 0.0, 1.0); }

void View::setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }

// The nearest view up the chain with its own tint wins; nullopt when no view on the chain has one.
std::optional<Color> View::tintColor() const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_) return v->tintColor_;
    return std::nullopt;
}

// ---- tree

bool View::isDescendantOf(const View& ancestor) const {
    // A view counts as its own descendant, so inserting a view into itself is refused as well.
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == &ancestor) return true;
    return false;
}

// An index one past the end is clamped on both paths, so the view always lands front-most.
void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size() + 1); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Refuses null and any ancestor of this view, which would make a cycle.
    if (!view || isDescendantOf(*view)) return;
    // Reordering within the same superview skips every move hook: only the position changes.
    if (view->superview().get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t old = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Indexes after the old slot shift down once it is erased. Example: in [A,B,C], moving A
        // to index 2 erases A and inserts it at 1, giving [B,A,C].
        if (old < index && index > 0) --index;
        subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
        return;
    }
    attach(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    // Above a sibling is the slot just after it. With no such sibling, the view goes to the front.
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    insertSubview(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // With no such sibling, the view goes to the back.
    if (it == subviews_.end()) return insertSubview(view, 0);
    insertSubview(view, static_cast<std::size_t>(it - subviews_.begin()));
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    // Holds the view: `view` may be an entry of the list that detaching it below edits.
    auto keep = view;  // NOLINT(performance-unnecessary-copy-initialization)
    auto self = shared_from_this();
    // Hook order: willMoveToSuperview, detach from the old parent, insert, set the superview, pass
    // on pending layout, didMoveToSuperview, didAddSubview, then didMoveToWindow only if the
    // window changed.
    view->willMoveToSuperview(self);
    // Read before detaching, so a move between two views of the same window sends no
    // didMoveToWindow.
    auto oldWindow = view->window();
    view->detachFromSuperview();
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    view->superview_ = self;
    // A view that arrives with pending layout marks its new ancestors, so the next pass reaches
    // it.
    if (view->needsLayout_ || view->subtreeNeedsLayout_) view->markAncestorsForLayout();
    view->didMoveToSuperview();
    didAddSubview(view);
    if (view->window() != oldWindow) view->notifyMovedToWindow();
}

void View::detachFromSuperview() {
    auto sup = superview();
    if (!sup) return;
    // The parent hears willRemoveSubview. Every matching entry is removed, and the view itself
    // gets no move hooks here.
    sup->willRemoveSubview(shared_from_this());
    auto& list = sup->subviews_;
    list.erase(std::remove(list.begin(), list.end(), shared_from_this()), list.end());
    superview_.reset();
}

void View::removeFromSuperview() {
    auto sup = superview();
    if (!sup) return;
    auto keep = shared_from_this();
    // A text input leaving the screen gives the keyboard back, as on the phone.
    if (auto responder = Responder::firstResponder(); responder && responder->isDescendantOf(*this))
        responder->resignFirstResponder();
    willMoveToSuperview(nullptr);
    auto oldWindow = window();
    detachFromSuperview();
    didMoveToSuperview();
    // didMoveToWindow goes down the subtree only if the view was in a window before.
    if (oldWindow) notifyMovedToWindow();
}

void View::removeAllSubviews() {
    auto copy = subviews_;
    // Iterates a copy, front-most first, since each removal edits subviews_.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->removeFromSuperview();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    // The end of the list is the front: hitTest tries it first and it is drawn last.
    subviews_.push_back(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), view);
}

std::shared_ptr<View> View::rootView() {
    auto v = shared_from_this();
    while (auto sup = v->superview()) v = sup;
    return v;
}

std::shared_ptr<View> View::window() {
    auto root = rootView();
    // Only a root that reports isWindow counts, so a detached tree has no window.
    return root->isWindow() ? root : nullptr;
}

void View::notifyMovedToWindow() {
    auto keep = shared_from_this();
    didMoveToWindow();
    // A copy is used because didMoveToWindow may edit the subviews.
    auto copy = subviews_;
    for (const auto& sub : copy) sub->notifyMovedToWindow();
}

// ---- coordinates

Point View::originInRoot() const {
    // Where this view's bounds-coordinate origin lies in the root's superview space.
    Point p{0, 0};
    // Example: a view at (10,20) with zero bounds origin, inside a root at (0,0) scrolled to
    // bounds origin (0,50), has its origin at (10,-30).
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        p.x += v->frame_.origin.x - v->boundsOrigin_.x;
        p.y += v->frame_.origin.y - v->boundsOrigin_.y;
    }
    return p;
}

Point View::convertPointTo(Point point, const View* view) const {
    // Goes through root space: add this view's origin, then subtract the target's. A null target
    // leaves the point in root space.
    Point mine = originInRoot();
    Point root{point.x + mine.x, point.y + mine.y};
    if (!view) return root;
    Point theirs = view->originInRoot();
    return Point{root.x - theirs.x, root.y - theirs.y};
}

Point View::convertPointFrom(Point point, const View* view) const {
    Point theirs = view ? view->originInRoot() : Point{};
    Point mine = originInRoot();
    return Point{point.x + theirs.x - mine.x, point.y + theirs.y - mine.y};
}

Rect View::convertRectTo(Rect rect, const View* view) const {
    // Only the origin is converted. Sizes are the same in every view, since there is no scaling.
    return Rect(convertPointTo(rect.origin, view), rect.size);
}

Rect View::convertRectFrom(Rect rect, const View* view) const {
    return Rect(convertPointFrom(rect.origin, view), rect.size);
}

// ---- layout

void View::setNeedsLayout() {
    needsLayout_ = true;
    markAncestorsForLayout();
}

// Walks to the root: during a pass a marked ancestor may already have been visited, so a mark found on the
// way proves nothing about the ones above it.
void View::markAncestorsForLayout() {
    // Marks only the ancestors; the view's own need is needsLayout_.
    for (auto up = superview_.lock(); up; up = up->superview_.lock()) up->subtreeNeedsLayout_ = true;
}

namespace {
// A process-wide count of layoutIfNeeded calls, read through layoutVisits. It counts visits even
// when nothing needed layout.
std::uint64_t& layoutVisitCount() {
    static std::uint64_t count = 0;
    return count;
}
}  // namespace

std::uint64_t layoutVisits() { return layoutVisitCount(); }

void View::layoutIfNeeded() {
    ++layoutVisitCount();
    if (!needsLayout_ && !subtreeNeedsLayout_) return;
    // Keeps the view alive while layoutSubviews may remove it from its superview.
    auto keep = shared_from_this();
    // Cleared before the work: what this pass marks again is seen by the next one.
    subtreeNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        // Runs before the subviews are visited, so the subviews it resizes are laid out below in
        // this same pass.
        layoutSubviews();
    }
    // A copy is used because layout may add or remove subviews.
    auto copy = subviews_;
    for (const auto& sub : copy)
        if (sub->needsLayout_ || sub->subtreeNeedsLayout_) sub->layoutIfNeeded();
}

// By default a view fits its current size, so sizeToFit leaves it unchanged.
Size View::sizeThatFits(Size) const { return frame_.size; }

void View::sizeToFit() { setSize(sizeThatFits(frame_.size)); }

// ---- touches

bool View::pointInside(Point point) const { return bounds().contains(point); }

std::shared_ptr<View> View::hitTest(Point point) {
    // Hidden, nearly transparent (alpha under 0.01) or non-interactive views hide their whole
    // subtree from touches.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_) return nullptr;
    if (!pointInside(point)) return nullptr;
    // Front-most subview first. The point moves into each subview's bounds coordinates: subtract
    // its frame origin, then add its bounds origin.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& sub = *it;
        Point inSub{point.x - sub->frame_.origin.x + sub->boundsOrigin_.x,
                    point.y - sub->frame_.origin.y + sub->boundsOrigin_.y};
        if (auto hit = sub->hitTest(inSub)) return hit;
    }
    // No subview took the point, so this view is the hit.
    return shared_from_this();
}

void View::touchBegan(const Touch& touch) {
    // Each unhandled phase climbs one level; a root with no superview ends the chain.
    if (auto next = superview()) next->touchBegan(touch);
}

void View::touchMoved(const Touch& touch) {
    if (auto next = superview()) next->touchMoved(touch);
}

void View::touchEnded(const Touch& touch) {
    if (auto next = superview()) next->touchEnded(touch);
}

void View::touchCancelled(const Touch& touch) {
    if (auto next = superview()) next->touchCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer moves away from its old view. Adding it again to the same view does nothing.
    if (auto old = recognizer->view()) {
        if (old.get() == this) return;
        old->removeGestureRecognizer(recognizer);
    }
    gestureRecognizers_.push_back(recognizer);
    recognizer->attachToView(shared_from_this());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end()) return;
    gestureRecognizers_.erase(it);
    recognizer->detachFromView();
}

// ---- first responder

bool View::becomeFirstResponder() {
    // The current first responder must agree to resign first; if it refuses, this view stays out.
    if (!canBecomeFirstResponder()) return false;
    auto current = Responder::firstResponder();
    if (current.get() == this) return true;
    if (current && !current->resignFirstResponder()) return false;
    Responder::setFirstResponder(shared_from_this());
    return true;
}

bool View::resignFirstResponder() {
    // Clears only when this view holds first responder, and returns true in every case.
    if (isFirstResponder()) Responder::clear();
    return true;
}

bool View::isFirstResponder() const { return Responder::firstResponder().get() == this; }

bool View::endEditing(bool force) {
    auto current = Responder::firstResponder();
    // Acts only on a first responder inside this view's subtree, the view itself included.
    if (!current || !current->isDescendantOf(*this)) return true;
    bool resigned = current->resignFirstResponder();
    // force clears a refusing responder anyway and posts the keyboard resignation itself. The
    // result is false only when it refused and force was off.
    if (!resigned && force) {
        Responder::clear();
        KeyboardNotifications::inputResignedFirstResponder();
    }
    return resigned || force;
}

// ---- animation

void View::animate(double duration, const std::function<void()>& changes,
                   std::function<void(bool finished)> completion) {
    animate(duration, 0, changes, std::move(completion));
}

void View::animate(double duration, double delay, const std::function<void()>& changes,
                   std::function<void(bool finished)> completion) {
    // Changes apply at once, with no interpolation. Example: animate(0.3, 0.2, …) completes 0.5
    // later on the main run loop.
    if (changes) changes();
    if (!completion) return;
    // Negative durations and delays count as zero, and the completion always reports finished.
    double total = std::max(0.0, duration) + std::max(0.0, delay);
    RunLoop::main().after(total, [completion = std::move(completion)] { completion(true); });
}

}  // namespace platform
