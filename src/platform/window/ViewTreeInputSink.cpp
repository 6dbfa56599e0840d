#include "platform/window/ViewTreeInputSink.h"

#include "platform/ui/Application.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr int kMouseFinger = 1;

void sendKey(const KeyEvent& key) {
    if (auto window = Application::shared().keyWindow()) window->sendKey(key);
}
}  // namespace

void ViewTreeInputSink::pointerPressed(Point location, double) {
    // A press without its release (a grab lost unseen) must not leave the old finger down.
    if (down_) touch(TouchPhase::Cancelled, last_);
    touched_ = Application::shared().keyWindow();
    down_ = true;
    touch(TouchPhase::Began, location);
}

void ViewTreeInputSink::pointerMoved(Point location, double) { touch(TouchPhase::Moved, location); }
void ViewTreeInputSink::pointerReleased(Point location, double) { touch(TouchPhase::Ended, location); }
void ViewTreeInputSink::pointerCancelled(double) { touch(TouchPhase::Cancelled, last_); }

void ViewTreeInputSink::touch(TouchPhase phase, Point location) {
    if (!down_) return;
    last_ = location;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) down_ = false;
    // A window closed under the finger takes its touch with it.
    if (auto window = touched_.lock()) window->sendTouch(kMouseFinger, phase, location);
}

void ViewTreeInputSink::wheelScrolled(Point location, Point delta, double) {
    auto window = Application::shared().keyWindow();
    if (!window) return;
    // The innermost scroll view that can still move that way takes the wheel, as nested scrolling does.
    for (auto view = window->hitTest(location); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view);
        if (!scroll || !scroll->isScrollEnabled()) continue;
        if (scroll->isTracking()) return;  // the finger holds it
        if (scroll->scrollByWheel(delta)) return;
    }
}

void ViewTreeInputSink::textCommitted(const std::string& text) { sendKey(KeyEvent::typed(text)); }
void ViewTreeInputSink::backspacePressed() { sendKey(KeyEvent::backspace()); }
void ViewTreeInputSink::returnPressed() { sendKey(KeyEvent::returnKey()); }
void ViewTreeInputSink::pastePressed() { sendKey(KeyEvent::paste()); }
void ViewTreeInputSink::copyPressed() { sendKey(KeyEvent::copy()); }

void ViewTreeInputSink::selectionPasted(Point location, double) {
    const auto window = Application::shared().keyWindow();
    const auto selection = Pasteboard::selection();
    if (!window || !selection) return;
    for (auto view = window->hitTest(location); view; view = view->superview()) {
        if (auto* input = dynamic_cast<TextInput*>(view.get())) {
            input->paste(*selection);
            return;
        }
    }
}

}  // namespace platform
