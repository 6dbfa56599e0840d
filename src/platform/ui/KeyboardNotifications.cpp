/*
 * Simulates the phone's keyboard for text inputs. Its state (keyboard height, whether it is shown,
 * and how many Handover objects are alive) is one object per process, held in ProcessObjects. The
 * keyboard's frames come from the main screen's size and that height. Becoming first responder
 * first tells KeyboardAvoidance, then posts will-show and did-show back to back with the same
 * frames. Resigning does the same for hide, but only when the keyboard is shown and no Handover is
 * alive. The frame readers at the end decode the dictionary that post builds.
 */
#include "platform/ui/KeyboardNotifications.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {
// handovers counts live Handover objects; while it is above zero, resigning hides nothing.
struct KeyboardState {
    double height = 216;
    bool shown = false;
    int handovers = 0;
};

KeyboardState& state() { return ProcessObjects::get<KeyboardState>(); }

Value rectValue(Rect r) {
    return Value::dictionary({{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
}

Rect rectFrom(const Value& v) {
    return Rect(v["x"].doubleValue(), v["y"].doubleValue(), v["width"].doubleValue(), v["height"].doubleValue());
}

// The keyboard sits flush with the screen's bottom edge: on a 375×667 screen with height 216 this
// is (0, 451, 375, 216).
Rect shownFrame() {
    Size screen = Screen::main().size();
    return Rect(0, screen.height - state().height, screen.width, state().height);
}

// The keyboard sits just below the screen (y equal to the screen height), so going from this frame
// to shownFrame reads as a slide up.
Rect hiddenFrame() {
    Size screen = Screen::main().size();
    return Rect(0, screen.height, screen.width, state().height);
}

void post(const char* name, Rect begin, Rect end) {
    NotificationCenter::defaultCenter().post(
        name, Value(),
        Value::dictionary({{"frameBegin", rectValue(begin)},
                           {"frameEnd", rectValue(end)},
                           {"duration", KeyboardNotifications::animationDuration}}));
}
}  // namespace

double KeyboardNotifications::keyboardHeight() { return state().height; }

// Negative heights are clamped: -5 becomes 0.
void KeyboardNotifications::setKeyboardHeight(double height) { state().height = height > 0 ? height : 0; }

bool KeyboardNotifications::isKeyboardShown() { return state().shown; }

void KeyboardNotifications::inputBecameFirstResponder() {
    // When the keyboard is already up (focus moving from one input to another), begin equals end,
    // so observers see no movement.
    Rect begin = state().shown ? shownFrame() : hiddenFrame();
    state().shown = true;
    // The frontmost view is moved before any observer receives the notifications.
    KeyboardAvoidance::keyboardWillShow(shownFrame());
    post(willShow, begin, shownFrame());
    post(didShow, begin, shownFrame());
}

void KeyboardNotifications::inputResignedFirstResponder() {
    // A second resign without a show in between posts nothing, so the hide notifications go out
    // once.
    if (!state().shown || state().handovers > 0) return;
    state().shown = false;
    KeyboardAvoidance::keyboardWillHide();
    post(willHide, shownFrame(), hiddenFrame());
    post(didHide, shownFrame(), hiddenFrame());
}

// Handovers may nest; hiding is held off until the last one is destroyed.
KeyboardNotifications::Handover::Handover() { ++state().handovers; }
KeyboardNotifications::Handover::~Handover() { --state().handovers; }

Rect KeyboardNotifications::frameEnd(const Notification& n) { return rectFrom(n.userInfo["frameEnd"]); }
Rect KeyboardNotifications::frameBegin(const Notification& n) { return rectFrom(n.userInfo["frameBegin"]); }
double KeyboardNotifications::duration(const Notification& n) { return n.userInfo["duration"].doubleValue(); }

}  // namespace platform
