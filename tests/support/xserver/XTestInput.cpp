/*
 * Fakes pointer and key events on the connection the constructor opened, and ends each call with
 * XSync so the server has handled them before it returns. Gestures build on moveTo and button:
 * press moves and then holds button 1, click is press then release, and drag adds interpolated
 * moves between them. Keys go through keysym, which maps the symbol to a keycode and holds Shift
 * when the symbol is not the key's first level. ok() has to be true first, because every method
 * uses display_ without checking it.
 */
#include "tests/support/xserver/XTestInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>

XTestInput::XTestInput() {
    display_ = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // A server without XTest drops the connection here, so ok() reports false up front.
    if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestInput::~XTestInput() {
    if (display_) XCloseDisplay(display_);
}

void XTestInput::sync() { XSync(display_, False); }

void XTestInput::moveTo(int x, int y) {
    // Screen -1 is the pointer's current screen, and x and y are absolute on it.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    sync();
}

void XTestInput::button(unsigned number, bool down) {
    XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime);
    sync();
}

void XTestInput::press(int x, int y) {
    moveTo(x, y);
    button(1, true);
}

void XTestInput::release() { button(1, false); }

void XTestInput::click(int x, int y) {
    press(x, y);
    release();
}

void XTestInput::drag(int fromX, int fromY, int toX, int toY, int steps) {
    press(fromX, fromY);
    // Integer division rounds toward zero, yet the last step always lands exactly on the target.
    // For example, from 0 to 10 in 3 steps the moves go to 3, 6 and 10.
    for (int i = 1; i <= steps; ++i) moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    release();
}

void XTestInput::wheel(bool down) {
    // Buttons 4 and 5 are the wheel's notches.
    button(down ? 5 : 4, true);
    button(down ? 5 : 4, false);
}

void XTestInput::keysym(unsigned long sym) {
    const KeyCode code = XKeysymToKeycode(display_, sym);
    // A keysym that no key of the current keymap produces is dropped without any event.
    if (code == 0) return;
    // A keysym on the second level of its key (capitals, most punctuation) needs Shift.
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    // Shift goes down before the key's press and comes up after its release.
    if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    sync();
}

void XTestInput::type(const std::string& text) {
    // Latin-1 keysyms equal their characters.
    for (char c : text) keysym(static_cast<unsigned char>(c));
}

void XTestInput::key(const std::string& name) { keysym(XStringToKeysym(name.c_str())); }

void XTestInput::controlKey(const std::string& name) {
    // Control is held only around this one keysym. keysym syncs its own events, and the final sync
    // sends Control's release.
    const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    XTestFakeKeyEvent(display_, control, True, CurrentTime);
    keysym(XStringToKeysym(name.c_str()));
    XTestFakeKeyEvent(display_, control, False, CurrentTime);
    sync();
}

void XTestInput::middleClick() {
    // Clicks wherever the pointer already is, with no move first.
    button(2, true);
    button(2, false);
}
