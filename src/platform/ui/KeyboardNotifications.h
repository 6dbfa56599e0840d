#pragma once
// The stand-in keyboard: it "appears" when a text input becomes first responder and "hides" when the last
// one gives the keyboard up, announcing both on the default notification centre as the phone does.
// userInfo: "frameBegin" and "frameEnd" ({x, y, width, height} in screen points) and "duration" (seconds).

#include "platform/foundation/Geometry.h"

namespace platform {

struct Notification;

class KeyboardNotifications {
public:
    static constexpr const char* willShow = "KeyboardWillShow";
    static constexpr const char* didShow = "KeyboardDidShow";
    static constexpr const char* willHide = "KeyboardWillHide";
    static constexpr const char* didHide = "KeyboardDidHide";
    static constexpr double animationDuration = 0.25;

    // Keyboard height in points (216 by default, the phone's portrait keyboard).
    static double keyboardHeight();
    static void setKeyboardHeight(double height);
    static bool isKeyboardShown();

    // Called by text inputs. Becoming first responder posts the show notifications (again when the
    // keyboard moves from one input to another); giving it up posts the hide ones unless another input
    // is taking it over at that moment.
    static void inputBecameFirstResponder();
    static void inputResignedFirstResponder();
    // While one lives, a resigning input is handing the keyboard to another (no hide is posted).
    class Handover {
    public:
        Handover();
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;
    };

    // Readers of the notification's userInfo.
    static Rect frameEnd(const Notification& notification);
    static Rect frameBegin(const Notification& notification);
    static double duration(const Notification& notification);
};

}  // namespace platform
