#include "platform/ui/SearchBar.h"

#include "platform/ui/KeyboardNotifications.h"

SearchBar::SearchBar() : SearchBar(Rect(0, 0, 320, 44)) {}

SearchBar::SearchBar(Rect frame) : View(frame) {}

bool SearchBar::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->searchBarShouldBeginEditing(*this)) return false;
    {
        KeyboardNotifications::Handover handover;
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
    View::resignFirstResponder();
    KeyboardNotifications::inputResignedFirstResponder();
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*this);
    return true;
}

bool SearchBar::applyChange(TextRange range, const std::string& replacement) {
    if (auto d = delegate(); d && !d->searchBarShouldChangeText(*this, range, replacement)) return false;
    text_ = replacing(text_, range, replacement);
    if (auto d = delegate()) d->searchBarTextDidChange(*this, text_);
    return true;
}

void SearchBar::pressReturn() {
    if (!isFirstResponder()) return;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->searchBarSearchButtonClicked(*this);
}

bool SearchBar::simulateCancel() {
    if (!showsCancelButton_) return false;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
    return true;
}
