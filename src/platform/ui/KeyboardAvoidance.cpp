/*
 * Raises the front screen's view when the keyboard would cover the focused text field, and lowers
 * it again when the keyboard hides. One process-wide AvoidanceState, reached through
 * ProcessObjects, holds the settings and the view currently moved with how far it went. putBack
 * undoes a move by that shift, and showing, hiding and disabling each call it first, so at most
 * one view is shifted at a time.
 */
#include "platform/ui/KeyboardAvoidance.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/Application.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
struct AvoidanceState {
    bool enabled = true;
    bool autoToolbar = true;
    double distance = KeyboardAvoidance::kDefaultDistance;
    // Held weakly so a screen taken down while raised is not kept alive; shift is how many points
    // it went up.
    std::weak_ptr<View> moved;
    double shift = 0;
};

AvoidanceState& state() { return ProcessObjects::get<AvoidanceState>(); }

void putBack() {
    auto& s = state();
    if (auto view = s.moved.lock()) {
        Rect f = view->frame();
        // Adds the shift back to the current origin rather than restoring a saved one, so other
        // moves made meanwhile survive.
        view->setOrigin(Point{f.x(), f.y() + s.shift});
    }
    s.moved.reset();
    s.shift = 0;
}

std::shared_ptr<View> frontScreenView(const std::shared_ptr<Window>& window) {
    auto top = window ? window->topViewController() : nullptr;
    if (!top) return nullptr;
    const auto& view = top->viewIfLoaded();
    // Only a loaded top controller view that sits in a hierarchy may move.
    return view && view->superview() ? view : nullptr;
}
}  // namespace

bool KeyboardAvoidance::isEnabled() { return state().enabled; }

void KeyboardAvoidance::setEnabled(bool enabled) {
    state().enabled = enabled;
    if (!enabled) putBack();
}

bool KeyboardAvoidance::isAutoToolbarEnabled() { return state().autoToolbar; }

void KeyboardAvoidance::setAutoToolbarEnabled(bool enabled) { state().autoToolbar = enabled; }

double KeyboardAvoidance::distanceFromKeyboard() { return state().distance; }

void KeyboardAvoidance::setDistanceFromKeyboard(double distance) {
    // NaN, infinite, zero or negative distances all become 0.
    state().distance = std::isfinite(distance) && distance > 0 ? distance : 0;
}

std::shared_ptr<View> KeyboardAvoidance::movedView() { return state().moved.lock(); }

// Once the moved view is gone this reports 0, though the stored shift stays until the next
// putBack.
double KeyboardAvoidance::shift() { return state().moved.expired() ? 0 : state().shift; }

void KeyboardAvoidance::keyboardWillShow(Rect keyboardFrame) {
    // Measured from where the screen rests: the keyboard may move from one field to another.
    putBack();
    auto& s = state();
    if (!s.enabled) return;
    auto field = std::dynamic_pointer_cast<TextField>(Responder::firstResponder());
    if (!field) return;
    auto window = Application::shared().keyWindow();
    auto screen = frontScreenView(window);
    // A field outside the front screen's view leaves everything in place.
    if (!screen || !field->isDescendantOf(*screen)) return;
    Rect inWindow = field->convertRectTo(field->bounds(), window.get());
    // Field bottom at 600, distance 10, keyboard top at 500 gives needed 110; with a keyboard 300
    // high the screen rises 110, while needed 400 would be capped at 300.
    double needed = inWindow.maxY() + s.distance - keyboardFrame.minY();
    // A field already clear of the keyboard, or non-finite geometry, moves nothing.
    if (!std::isfinite(needed) || needed <= 0) return;
    double up = std::min(needed, keyboardFrame.height());
    Rect f = screen->frame();
    screen->setOrigin(Point{f.x(), f.y() - up});
    s.moved = screen;
    s.shift = up;
}

void KeyboardAvoidance::keyboardWillHide() { putBack(); }

}  // namespace platform
