/*
 * Passes each input event on to next_ unchanged, first writing one line to log_ when a log stream
 * is set; with none it only forwards. Pointer, wheel and selection events record location and
 * time. Committed text records only its length from Utf16::length, never the text.
 */
#include "platform/window/LoggingInputSink.h"

#include <ostream>

#include "platform/text/Utf16.h"

namespace platform {

// Shared line for located pointer events, such as "input: pointer pressed 10,20 at 1.5".
void LoggingInputSink::pointer(const char* what, Point location, double time) {
    if (log_) *log_ << "input: pointer " << what << " " << location.x << "," << location.y << " at " << time << "\n";
}

void LoggingInputSink::pointerPressed(Point location, double time) {
    pointer("pressed", location, time);
    next_.pointerPressed(location, time);
}

void LoggingInputSink::pointerMoved(Point location, double time) {
    pointer("moved", location, time);
    next_.pointerMoved(location, time);
}

void LoggingInputSink::pointerReleased(Point location, double time) {
    pointer("released", location, time);
    next_.pointerReleased(location, time);
}

// There is no location here, so the line is written directly rather than through pointer().
void LoggingInputSink::pointerCancelled(double time) {
    if (log_) *log_ << "input: pointer cancelled at " << time << "\n";
    next_.pointerCancelled(time);
}

void LoggingInputSink::wheelScrolled(Point location, Point delta, double time) {
    if (log_)
        *log_ << "input: wheel " << location.x << "," << location.y << " by " << delta.x << "," << delta.y << " at "
              << time << "\n";
    next_.wheelScrolled(location, delta, time);
}

void LoggingInputSink::textCommitted(const std::string& text) {
    if (log_) *log_ << "input: text of " << Utf16::length(text) << " characters\n";
    next_.textCommitted(text);
}

void LoggingInputSink::backspacePressed() {
    if (log_) *log_ << "input: backspace\n";
    next_.backspacePressed();
}

void LoggingInputSink::returnPressed() {
    if (log_) *log_ << "input: return\n";
    next_.returnPressed();
}

void LoggingInputSink::pastePressed() {
    if (log_) *log_ << "input: paste\n";
    next_.pastePressed();
}

void LoggingInputSink::copyPressed() {
    if (log_) *log_ << "input: copy\n";
    next_.copyPressed();
}

// Logged through pointer(), so the line reads "input: pointer pasted the selection x,y at t".
void LoggingInputSink::selectionPasted(Point location, double time) {
    pointer("pasted the selection", location, time);
    next_.selectionPasted(location, time);
}

}  // namespace platform
