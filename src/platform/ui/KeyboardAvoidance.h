#pragma once
// Keeps the text field that has the keyboard in view, as the phone's keyboard-avoidance library does:
// when the keyboard shows over the field, the frontmost screen's view (the window's topmost presented
// screen, else its root) moves up just enough to leave `distanceFromKeyboard` points between them, never
// by more than the keyboard's height, and moves back when the keyboard hides. Multi-line text views and
// search bars are left to their screens, which handle the keyboard themselves. The library's toolbar
// above the keyboard is only a setting here (nothing is drawn for it).

#include <memory>

#include "platform/foundation/Geometry.h"

namespace platform {

class View;

class KeyboardAvoidance {
public:
    static constexpr double kDefaultDistance = 10;

    static bool isEnabled();
    // Switching it off puts a moved view back at once.
    static void setEnabled(bool enabled);
    static bool isAutoToolbarEnabled();
    static void setAutoToolbarEnabled(bool enabled);
    static double distanceFromKeyboard();
    static void setDistanceFromKeyboard(double distance);

    // The view currently moved up and by how many points (null and 0 when none).
    static std::shared_ptr<View> movedView();
    static double shift();

    // Called by the stand-in keyboard: it is about to show at `keyboardFrame` (screen points), or to hide.
    static void keyboardWillShow(Rect keyboardFrame);
    static void keyboardWillHide();
};

}  // namespace platform
