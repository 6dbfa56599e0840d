#pragma once
// Keeps track of the one first responder: the view that receives typed text and holds the keyboard.
// Held weakly, so a view that goes away stops being first responder with it.

#include <memory>

namespace platform {

class View;

class Responder {
public:
    static std::shared_ptr<View> firstResponder();
    // Used by View's becomeFirstResponder/resignFirstResponder; app code calls those instead.
    static void setFirstResponder(const std::shared_ptr<View>& view);
    static void clear();
};

}  // namespace platform
