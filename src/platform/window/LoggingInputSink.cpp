#include "platform/window/LoggingInputSink.h"

#include <ostream>

#include "platform/text/Utf16.h"

void LoggingInputSink::pointer(const char* what, Point location, double time) {
    if (log_) *log_ << "input: pointer " << what << " " << location.x << "," << location.y << " at " << time << "\n";
}

void LoggingInputSink::pointerPressed(Point location, double time) { pointer("pressed", location, time); }
void LoggingInputSink::pointerMoved(Point location, double time) { pointer("moved", location, time); }
void LoggingInputSink::pointerReleased(Point location, double time) { pointer("released", location, time); }

void LoggingInputSink::wheelScrolled(Point location, Point delta, double time) {
    if (log_)
        *log_ << "input: wheel " << location.x << "," << location.y << " by " << delta.x << "," << delta.y << " at "
              << time << "\n";
}

void LoggingInputSink::textCommitted(const std::string& text) {
    if (log_) *log_ << "input: text of " << Utf16::length(text) << " characters\n";
}

void LoggingInputSink::backspacePressed() {
    if (log_) *log_ << "input: backspace\n";
}

void LoggingInputSink::returnPressed() {
    if (log_) *log_ << "input: return\n";
}
