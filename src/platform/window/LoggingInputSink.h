#pragma once
// Input that goes nowhere yet: each event is written as one line to a stream when logging is on, and
// dropped otherwise. Typed text is logged by its length only: it may be a password.

#include <iosfwd>

#include "platform/window/WindowInputSink.h"

class LoggingInputSink : public WindowInputSink {
public:
    // Null `log`: events are dropped silently.
    explicit LoggingInputSink(std::ostream* log) : log_(log) {}

    void pointerPressed(Point location, double time) override;
    void pointerMoved(Point location, double time) override;
    void pointerReleased(Point location, double time) override;
    void wheelScrolled(Point location, Point delta, double time) override;
    void textCommitted(const std::string& text) override;
    void backspacePressed() override;
    void returnPressed() override;

private:
    void pointer(const char* what, Point location, double time);

    std::ostream* log_;
};
