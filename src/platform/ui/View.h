#pragma once
// A node of the retained view tree: a rectangle in its superview's coordinates with style state that the
// painter reads later. Nothing is drawn here; everything the phone would show is kept and readable.
// Superviews are held weakly, subviews strongly, in back-to-front order. Views live in std::shared_ptr
// (std::make_shared): the tree, gestures and image downloads need shared_from_this().
// Layout is not run by itself: whoever shows or walks the tree calls layoutIfNeeded() on its root first.
// A view marked as needing layout marks its ancestors too, so the pass descends only into marked subtrees
// and its cost follows what changed, not how many views the tree keeps.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"

namespace platform {

class GestureRecognizer;
struct Touch;

// How an image view (or a button's image) places its picture inside its bounds.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

class View : public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry. The frame is in the superview's coordinates; bounds.origin is the scroll position of
    // the content (scroll views move it), bounds.size always equals frame.size.
    Rect frame() const { return frame_; }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return Rect(boundsOrigin_, frame_.size); }
    void setBounds(Rect bounds);
    virtual void setBoundsOrigin(Point origin);
    Point center() const { return Point{frame_.midX(), frame_.midY()}; }
    void setCenter(Point center);
    void setSize(Size size) { setFrame(Rect(frame_.origin, size)); }
    void setOrigin(Point origin) { setFrame(Rect(origin, frame_.size)); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view when its tag matches, else the first match depth-first among the subviews.
    std::shared_ptr<View> viewWithTag(int tag);

    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // Empty means clear.
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<Color> color);
    // Colour used by controls for their accent (cursor, segments); empty inherits from the superview.
    std::optional<Color> tintColor() const;
    void setTintColor(std::optional<Color> color) { tintColor_ = color; }

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color c) { borderColor_ = c; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }

    // Tree.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adding a view that has another superview moves it; adding it again to the same superview brings it
    // to the front. Adding a view to itself or to one of its descendants does nothing.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void removeAllSubviews();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    bool isDescendantOf(const View& ancestor) const;
    // The top of this view's tree (this view when it has no superview).
    std::shared_ptr<View> rootView();
    // The window this view is in: the root when that is a window, else null.
    std::shared_ptr<View> window();
    virtual bool isWindow() const { return false; }

    // Coordinate conversion. A null view means the root of this view's tree (the window).
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(Rect rect, const View* view) const;
    Rect convertRectFrom(Rect rect, const View* view) const;
    Point convertPointTo(Point point, const std::shared_ptr<View>& view) const {
        return convertPointTo(point, view.get());
    }
    Point convertPointFrom(Point point, const std::shared_ptr<View>& view) const {
        return convertPointFrom(point, view.get());
    }
    Rect convertRectTo(Rect rect, const std::shared_ptr<View>& view) const { return convertRectTo(rect, view.get()); }
    Rect convertRectFrom(Rect rect, const std::shared_ptr<View>& view) const {
        return convertRectFrom(rect, view.get());
    }

    // Layout: layoutSubviews runs from layoutIfNeeded when the view was marked (a frame size change marks it,
    // and so does entering a superview while marked).
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view when marked, then the subviews with a mark in their subtree, top-down.
    void layoutIfNeeded();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Touches. hitTest takes a point in this view's bounds coordinates and returns the front-most view
    // there. It skips hidden, nearly transparent (alpha < 0.01) and non-interactive views, and, as on the
    // phone, a subview sticking out of its superview's bounds takes no touches there (clipped or not).
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // A finger that went down on this view (the hit view), as the window hands it on, unless a gesture
    // recognizer has taken it. A view that does not handle touches passes them to its superview, the next
    // responder, which is what these do by default.
    virtual void touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // First responder (text inputs take the keyboard). Only one view is first responder at a time.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Asks the first responder inside this view (or this view) to resign. Returns true when none is left.
    bool endEditing(bool force);

    // For the screen driver and dumps: the kind of view and the text it shows itself ("" if none).
    virtual std::string typeName() const { return "View"; }
    virtual std::string displayText() const { return ""; }

    // Animations apply their changes at once; the completion runs after `duration` on the main run
    // loop's clock with finished = true. A zero duration still runs the completion on a later turn.
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = nullptr);
    static void animate(double duration, double delay, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = nullptr);

    // Hooks for subclasses (view controllers watch their view appear in a window).
    virtual void willMoveToSuperview(const std::shared_ptr<View>& /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<View>& /*subview*/) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>& /*subview*/) {}

    template <typename T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview();
    void notifyMovedToWindow();
    Point originInRoot() const;
    // Tells the ancestors that a view below them needs layout.
    void markAncestorsForLayout();

    Rect frame_;
    Point boundsOrigin_;
    int tag_ = 0;
    bool hidden_ = false;
    double alpha_ = 1;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool opaque_ = true;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = false;  // some descendant needs layout
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
};

}  // namespace platform
