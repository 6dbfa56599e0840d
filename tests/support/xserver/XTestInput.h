#pragma once
// Mouse and keyboard through the X server (the XTest extension), as a person would use the window:
// positions are in screen pixels. Each call returns once the server has processed the events.

#include <string>

typedef struct _XDisplay Display;

class XTestInput {
public:
    // Its own connection to $DISPLAY; ok() is false without one or without XTest.
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool ok() const { return display_ != nullptr; }

    void moveTo(int x, int y);
    void press(int x, int y);
    void release();
    void click(int x, int y);
    // Presses at `fromX, fromY`, moves in `steps` even steps to `toX, toY`, releases there.
    void drag(int fromX, int fromY, int toX, int toY, int steps = 10);
    // One notch of the wheel at the pointer: up (towards the start) or down.
    void wheel(bool down);
    // ASCII letters, digits, space and the punctuation of a US keyboard.
    void type(const std::string& text);
    // A key by its X keysym name: "BackSpace", "Return".
    void key(const std::string& name);
    // A key by its keysym name pressed with Control held: "v" is Ctrl+V.
    void controlKey(const std::string& name);
    // The middle button clicked at the pointer.
    void middleClick();

private:
    void button(unsigned button, bool down);
    void keysym(unsigned long sym);
    void sync();

    Display* display_ = nullptr;
};
