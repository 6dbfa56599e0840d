#pragma once
// A view whose content is larger than itself: the content offset is the bounds origin, moved by code or
// by the user's finger. Paging, insets, bouncing and zooming follow the phone, so screens can tell a
// user's swipe (dragging and decelerating callbacks) from a move made by code (DidScroll only).
// Like the phone's, a scroll view clips its content to its bounds.
//
// The finger drives it through its own pan recognizer, which begins along an axis the content scrolls on
// (so a drag that starts on a button inside scrolls, and the button's touch is cancelled), unless the
// content is already at its edge the way the finger pulls and an enclosing scroll view scrolls that way,
// which then takes the drag (a zoomed picture in a pager turns the page from its edge): the content
// follows the finger within its range (with bouncing it may be pulled past an edge), and when the finger
// lifts the callbacks come in the phone's order: WillBeginDragging, DidScroll, DidEndDragging(decelerate),
// then when decelerating WillBeginDecelerating, DidScroll as it settles where the finger left it (on a
// page when paging, back inside the range after a bounce) and DidEndDecelerating. Two fingers pinch to
// zoom when the delegate names a view for zooming.
// Nothing moves by itself: a change applies its final value at once and reports its end after its time
// on the main run loop's clock (kAnimationDuration, or the next turn when the settling had no way to go).

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ScrollViewObserver.h"
#include "platform/ui/View.h"

namespace platform {

class Timer;

class ScrollView : public View {
public:
    // How long an animated offset or zoom change takes on the run loop's clock.
    static constexpr double kAnimationDuration = 0.3;
    // A paging drag longer than this (in points, along the drag) turns the page even when it is short of
    // half a page, as a quick swipe does on the phone.
    static constexpr double kPagingSwipeThreshold = 10;

    ScrollView();
    explicit ScrollView(Rect frame);
    ~ScrollView() override;

    // Content.
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset) { setContentOffset(offset, false); }
    // Animated: the offset changes at once (DidScroll), DidEndScrollingAnimation follows after
    // kAnimationDuration. An offset equal to the current one changes and reports nothing.
    void setContentOffset(Point offset, bool animated);
    // Scrolls the least distance that shows `rect` (content coordinates), within the valid range.
    void scrollRectToVisible(Rect rect, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    // Outside a drag the offset is brought back into the new valid range.
    void setContentInset(EdgeInsets inset);
    // The range the offset rests in: from (-left, -top) to the content's far edges plus insets.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    Point clampedOffset(Point offset) const;

    // Behaviour.
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

    // What the user is doing: tracking while the finger is down, dragging from the start of a drag until
    // the finger lifts, decelerating while the content settles after it.
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isZooming() const { return zooming_; }

    // Zooming: the delegate's viewForZooming grows to its unzoomed size times the scale, placed at the
    // content's origin, and the content size follows it.
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale);
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale);
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale) { setZoomScale(scale, false); }
    // Clamped to the allowed range; nothing happens without a view for zooming. DidZoom at once; when
    // animated, DidEndZooming after kAnimationDuration.
    void setZoomScale(double scale, bool animated);
    // Zooms so that `rect` (in the zooming view's unzoomed coordinates) fills the bounds, centred on it.
    void zoomToRect(Rect rect, bool animated);

    std::weak_ptr<ScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Controls attached inside the scroll view follow it here; held weakly.
    void addObserver(const std::weak_ptr<ScrollViewObserver>& observer);
    void removeObserver(const ScrollViewObserver* observer);

    // The recognizers through which the finger scrolls and zooms the content.
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer() const { return pinch_; }
    // An axis scrolls when the content (with its insets) is larger than the view on it, or it always
    // bounces on that axis.
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    // Whether a drag going down at `point` (bounds coordinates) is the view's own rather than a scroll (a
    // table's section index slides through its sections).
    bool keepsDragsAt(Point point) const { return !dragMayStartAt(point); }

    // The mouse wheel turned `delta` points over the content: it scrolls as far as the content goes.
    // False when it cannot move that way, so that an enclosing scroll view may.
    virtual bool scrollByWheel(Point delta);

    void setBoundsOrigin(Point origin) override;
    void setFrame(Rect frame) override;
    void didMoveToWindow() override;

    std::string typeName() const override { return "ScrollView"; }

protected:
    // Subclasses see offset and frame changes before observers and the delegate do (the table loads
    // the cells that came into view).
    virtual void contentOffsetDidChange() {}
    virtual void frameSizeDidChange() {}
    // Whether a drag that went down at `point` (bounds coordinates) may scroll; a table's section index
    // keeps its drags.
    virtual bool dragMayStartAt(Point /*point*/) const { return true; }
    // Where content let go at `offset` (within the range) comes to rest: a wheel of rows settles on a row.
    virtual Point settledOffset(Point offset) const { return offset; }
    // A drag has ended and the content was sent to its resting place.
    virtual void dragDidEnd() {}

private:
    template <typename Call>
    void notifyObservers(Call call);
    std::shared_ptr<ScrollViewDelegate> liveDelegate() const { return delegate_.lock(); }
    Point restingOffset(Point start, Point current) const;
    bool panMayBegin(PanGestureRecognizer& pan) const;
    void panned(PanGestureRecognizer& pan);
    void dragTo(Point translation);
    void endDragging();
    void endDecelerating();
    bool pinchMayBegin();
    void pinched(PinchGestureRecognizer& pinch);
    void scheduleScrollingAnimationEnd();
    // `base` is the zooming view's unzoomed size (read from its frame when not given).
    void applyZoomScale(double scale, View& view, std::optional<Size> base = std::nullopt);
    void scheduleZoomEnd(const std::shared_ptr<View>& view);

    Size contentSize_;
    EdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool scrollsToTop_ = true;
    double decelerationRate_ = 0.998;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool zooming_ = false;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
    std::shared_ptr<Timer> scrollAnimationEnd_;
    std::shared_ptr<Timer> zoomAnimationEnd_;
    std::shared_ptr<Timer> decelerationEnd_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    Point dragStart_;
    double zoomStart_ = 1;
    Size zoomBase_;  // the zooming view's unzoomed size during a pinch
};

}  // namespace platform
