/*
 * Turns the bar into its own text input: it asks the delegate before it starts or stops editing,
 * changes first-responder state through the base view, tells KeyboardNotifications, and only then
 * reports did-begin or did-end. Each typed change is offered to the delegate, which may veto it,
 * before the text is replaced and reported. A touch that lifts inside the bounds goes to the
 * cancel button when it lies in that button's rect, and otherwise starts editing. The field and
 * button rects split the width between them.
 */
#include "platform/ui/SearchBar.h"

#include <algorithm>

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Touch.h"

namespace platform {

SearchBar::SearchBar() : SearchBar(Rect(0, 0, 320, 44)) {}

SearchBar::SearchBar(Rect frame) : View(frame) {}

bool SearchBar::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holding a shared reference keeps the bar alive while delegate callbacks run, even if one of
    // them drops every other reference.
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->searchBarShouldBeginEditing(*this)) return false;
    {
        // The handover object is scoped to the base call alone, so it is destroyed before the
        // keyboard hears that an input became first responder.
        KeyboardNotifications::Handover handover;
        // If the base view refuses, nothing is reported, even though the delegate already agreed.
        if (!View::becomeFirstResponder()) return false;
    }
    KeyboardNotifications::inputBecameFirstResponder();
    if (auto d = delegate()) d->searchBarTextDidBeginEditing(*this);
    return true;
}

bool SearchBar::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->searchBarShouldEndEditing(*this)) return false;
    // The base result is not checked; once the delegate agrees, the end of editing is always
    // reported.
    View::resignFirstResponder();
    KeyboardNotifications::inputResignedFirstResponder();
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*this);
    return true;
}

bool SearchBar::applyChange(TextRange range, const std::string& replacement) {
    // A veto leaves the text unchanged and returns false; `range` counts UTF-16 units of the
    // current text.
    if (auto d = delegate(); d && !d->searchBarShouldChangeText(*this, range, replacement)) return false;
    text_ = replacing(text_, range, replacement);
    if (auto d = delegate()) d->searchBarTextDidChange(*this, text_);
    return true;
}

void SearchBar::pressReturn() {
    // The search key counts only while the bar is editing.
    if (!isFirstResponder()) return;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->searchBarSearchButtonClicked(*this);
}

namespace {
constexpr double kFieldHeight = 28;
constexpr double kMargin = 8;
constexpr double kCancelWidth = 52;
}  // namespace

Rect SearchBar::fieldRect() const {
    const Rect b(Point{}, bounds().size);
    const double right = showsCancelButton_ ? kCancelWidth : kMargin;
    // With 320×44 bounds and no cancel button the field is x=8, y=8, width 320−8−8=304, height 28;
    // with the button its width is 320−8−52=260. The max keeps the width from going negative on a
    // narrow bar.
    return Rect(kMargin, b.midY() - kFieldHeight / 2, std::max(0.0, b.width() - kMargin - right), kFieldHeight);
}

Rect SearchBar::cancelButtonRect() const {
    if (!showsCancelButton_) return Rect();
    const Rect field = fieldRect();
    // The button starts at the field's right edge, 8+260=268, and for 320 points it ends exactly
    // at the bar's edge.
    return Rect(field.maxX(), 0, kCancelWidth, bounds().height());
}

// The bar takes its own touches: a tap is for the field or the cancel button.
void SearchBar::touchBegan(const Touch&) {}
void SearchBar::touchMoved(const Touch&) {}
void SearchBar::touchCancelled(const Touch&) {}

// A touch that lifts outside the bounds is dropped; the cancel button wins over the field, and the
// result of becoming first responder is ignored.
void SearchBar::touchEnded(const Touch& touch) {
    const Point at = touch.locationInView(*this);
    if (!bounds().contains(at)) return;
    auto keep = shared_from_this();
    if (cancelButtonRect().contains(at)) {
        if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
        return;
    }
    becomeFirstResponder();
}

}  // namespace platform
