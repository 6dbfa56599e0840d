#pragma once
// What the window hands on of the mouse and the keyboard, in the phone's terms: positions in points in
// the window's coordinates (the phone screen's), times in seconds on the main run loop's clock at the
// moment the event arrived. Every call comes on the main thread, outside any run-loop turn.
//
// Pointer: pressed, then moved while the primary button stays down, then released (a touch's life), or
// cancelled when the window loses the pointer or the keyboard focus before the release (another window
// took the grab; the release will never come). Other buttons and moves without a press are not passed on. Wheel: `delta` is how far the content
// under `location` should scroll, in points (positive y: towards the end). Keys: text the input method
// committed (typed characters, or a whole phrase from a Chinese input method), the two editing keys
// a phone keyboard has, and the desktop's paste and copy keys. Where the desktop pastes its selection
// with the middle button, a click of it is a paste into the text input at `location`.

#include <string>

#include "platform/foundation/Geometry.h"

namespace platform {

class WindowInputSink {
public:
    virtual ~WindowInputSink() = default;

    virtual void pointerPressed(Point location, double time) = 0;
    virtual void pointerMoved(Point location, double time) = 0;
    virtual void pointerReleased(Point location, double time) = 0;
    virtual void pointerCancelled(double time) = 0;
    virtual void wheelScrolled(Point location, Point delta, double time) = 0;
    virtual void textCommitted(const std::string& text) = 0;
    virtual void backspacePressed() = 0;
    virtual void returnPressed() = 0;
    virtual void pastePressed() = 0;
    virtual void copyPressed() = 0;
    virtual void selectionPasted(Point location, double time) = 0;
};

}  // namespace platform
