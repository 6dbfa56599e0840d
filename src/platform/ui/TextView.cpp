#include "platform/ui/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Touch.h"

namespace platform {

TextView::TextView() = default;

TextView::TextView(Rect frame) : View(frame) {}

void TextView::setText(std::string text) { text_ = std::move(text); }

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

bool TextView::canBecomeFirstResponder() const { return editable_ && isUserInteractionEnabled(); }

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    {
        KeyboardNotifications::Handover handover;
        if (!View::becomeFirstResponder()) return false;
    }
    KeyboardNotifications::inputBecameFirstResponder();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    View::resignFirstResponder();
    KeyboardNotifications::inputResignedFirstResponder();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    return true;
}

bool TextView::applyChange(TextRange range, const std::string& replacement) {
    if (auto d = delegate(); d && !d->textViewShouldChangeText(*this, range, replacement)) return false;
    text_ = replacing(text_, range, replacement);
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(textDidChangeNotification);
    return true;
}

// An editable view keeps its touches: a tap into it starts editing. One that is not passes them on.
void TextView::touchBegan(const Touch& touch) {
    if (!canBecomeFirstResponder()) View::touchBegan(touch);
}

void TextView::touchMoved(const Touch& touch) {
    if (!canBecomeFirstResponder()) View::touchMoved(touch);
}

void TextView::touchEnded(const Touch& touch) {
    if (!canBecomeFirstResponder()) return View::touchEnded(touch);
    if (bounds().contains(touch.locationInView(*this))) becomeFirstResponder();
}

void TextView::touchCancelled(const Touch& touch) {
    if (!canBecomeFirstResponder()) View::touchCancelled(touch);
}

void TextView::pressReturn() {
    if (isFirstResponder()) typeText("\n");
}

}  // namespace platform
