#pragma once
// Hands a window's touches on the way the phone does. A finger that goes down is hit-tested (the
// front-most interactive view under it, in the coordinates the painter draws in); the gesture recognizers
// of that view and of its ancestors decide on the gesture together (GestureArena), and the view itself
// follows the finger (passing what it does not handle to its superview) unless a recognizer that
// recognizes takes the touch from it. Tap recognizers above an enabled control do not see its touches:
// the control's own tap comes first.
// A touch is a tap only while it stays within kTapSlop of where it went down: a finger that goes further
// is a drag, which the view under it no longer follows (it hears touchCancelled) unless the drag is its
// own (a table's section index); the drag belongs to
// the recognizers that take drags, and a pan that takes drags starting at the screen's leading edge
// (the navigation's back swipe) decides before those of the views under it. Nothing else has it.

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Touch.h"

namespace platform {

class GestureArena;
class GestureRecognizer;
class View;

class TouchDispatcher : public std::enable_shared_from_this<TouchDispatcher> {
public:
    // What became of a finger's touches so far.
    struct Outcome {
        std::shared_ptr<View> view;  // the view it went down on; null when nothing takes touches there
        bool taken = false;          // a recognizer recognized (or is still deciding as the finger lifts), or a
                                     // view handled them short of the root
    };

    // How far a finger may move and still tap.
    static constexpr double kTapSlop = 10;

    Outcome send(const std::shared_ptr<View>& root, int finger, TouchPhase phase, Point point, double time);
    // The root's own handlers call this: the finger's touch went up the whole chain unhandled.
    void reachedRoot(int finger);
    bool isDown(int finger) const { return fingers_.count(finger) > 0; }

private:
    struct Finger {
        Touch last;
        std::shared_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool takenFromView = false;
        bool recognized = false;
        bool reachedRoot = false;
        bool dragged = false;     // went further than kTapSlop: no longer the view's
        bool keepsDrags = false;  // went down where a view slides with the finger itself
    };

    Outcome begin(const std::shared_ptr<View>& root, const Touch& touch);
    void recognized(GestureRecognizer& winner);
    static std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(const std::shared_ptr<View>& hit,
                                                                          Point start);
    static void deliverToView(View& view, const Touch& touch);
    // The finger went beyond the slop: the view it went down on lets it go.
    void slipFromView(Finger& finger);

    std::map<int, Finger> fingers_;
    std::shared_ptr<GestureArena> arena_;
};

}  // namespace platform
