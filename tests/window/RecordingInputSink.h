/*
 * Records each callback a window makes on its input sink as one text line appended to events, in
 * arrival order, dropping every timestamp. Pointer callbacks go through record as "name x,y", the
 * wheel adds " by dx,dy", and keys and committed text append a fixed word or "text " followed by
 * the text.
 */
#pragma once
// Input as the window hands it on, one readable line an event.

#include <sstream>
#include <string>
#include <vector>

#include "platform/window/WindowInputSink.h"
#include "platform/UsingPlatform.h"

class RecordingInputSink : public WindowInputSink {
public:
    void pointerPressed(Point p, double) override { record("pressed", p); }
    void pointerMoved(Point p, double) override { record("moved", p); }
    void pointerReleased(Point p, double) override { record("released", p); }
    void pointerCancelled(double) override { events.push_back("cancelled"); }
    void wheelScrolled(Point p, Point delta, double) override {
        std::ostringstream line;
        line << "wheel " << p.x << "," << p.y << " by " << delta.x << "," << delta.y;
        events.push_back(line.str());
    }
    void textCommitted(const std::string& text) override { events.push_back("text " + text); }
    void backspacePressed() override { events.push_back("backspace"); }
    void returnPressed() override { events.push_back("return"); }
    void pastePressed() override { events.push_back("paste"); }
    void copyPressed() override { events.push_back("copy"); }
    void selectionPasted(Point p, double) override { record("pasted the selection at", p); }

    std::vector<std::string> events;

private:
    // Formats through an ostringstream in its default style, so a press at (40, 40.5) becomes
    // "pressed 40,40.5" and whole values print without a decimal point.
    void record(const char* what, Point p) {
        std::ostringstream line;
        line << what << " " << p.x << "," << p.y;
        events.push_back(line.str());
    }
};
