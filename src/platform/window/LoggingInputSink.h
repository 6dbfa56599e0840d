#pragma once
// Writes each event as one line to a stream when logging is on, then hands it on. Typed text is logged
// by its length only: it may be a password.

#include <iosfwd>

#include "platform/window/WindowInputSink.h"

namespace platform {

class LoggingInputSink : public WindowInputSink {
public:
    // Null `log`: events are only handed on.
    LoggingInputSink(std::ostream* log, WindowInputSink& next) : log_(log), next_(next) {}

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
    void pointer(const char* what, Point location, double time);

    std::ostream* log_;
    WindowInputSink& next_;
};

}  // namespace platform
