#pragma once
// What a scroll view tells its owner. Every method has an empty default, so an owner overrides only what
// it uses. Scrolling driven by the user comes between WillBeginDragging and DidEndDecelerating (or
// DidEndDragging without deceleration); a change made by code gives DidScroll, and
// DidEndScrollingAnimation when it was animated, but never the dragging or decelerating callbacks.

#include <memory>

namespace platform {

class ScrollView;
class View;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}

    // The view that zooms; null (the default) means the scroll view does not zoom.
    virtual std::shared_ptr<View> viewForZooming(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, View* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView&) {}
    virtual void scrollViewDidEndZooming(ScrollView&, View* /*view*/, double /*scale*/) {}
};

}  // namespace platform
