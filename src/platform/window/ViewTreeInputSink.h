#pragma once
// The mouse and the keyboard as the phone's own input: the primary button is one finger on the key
// window (pressed, moved, released or cancelled become a touch's phases, all sent to the window the
// finger went down on), the wheel scrolls the scroll view under the pointer as far as its content goes,
// and typed text, backspace and return go to the first responder as keys, as do paste and copy (through
// the general pasteboard). The middle button pastes the desktop's selection into the text input under
// it, which takes the keyboard for it.

#include <memory>

#include "platform/ui/Touch.h"
#include "platform/window/WindowInputSink.h"

namespace platform {

class Window;

class ViewTreeInputSink : public WindowInputSink {
public:
    void pointerPressed(Point location, double time) override;
    void pointerMoved(Point location, double time) override;
    void pointerReleased(Point location, double time) override;
    void pointerCancelled(double time) override;
    void wheelScrolled(Point location, Point delta, double time) override;
    void textCommitted(const std::string& text) override;
    void backspacePressed() override;
    void returnPressed() override;
    void pastePressed() override;
    void copyPressed() override;
    void selectionPasted(Point location, double time) override;

private:
    // The finger's phase at `location`, for the window it went down on; it lifts for good when final.
    void touch(TouchPhase phase, Point location);

    std::weak_ptr<Window> touched_;
    bool down_ = false;
    Point last_;
};

}  // namespace platform
