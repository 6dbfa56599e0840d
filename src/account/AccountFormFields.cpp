/*
 * Builds the editing side of an account form and keeps track of which field to resign. make puts
 * the scroll view in the page and ties a tap on the page to endEditing. addField adds fields whose
 * delegate is this object, so textFieldDidBeginEditing records the field that began editing last.
 * endEditing, reached by a tap, a drag of the form or the owning screen, then resigns only that
 * field.
 */
#include "account/AccountFormFields.h"

#include "account/AccountFormLook.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<AccountFormFields> AccountFormFields::make(const std::shared_ptr<View>& page, Rect frame) {
    // Made with new because the constructor is private, which make_shared cannot reach.
    auto form = std::shared_ptr<AccountFormFields>(new AccountFormFields());
    // The scroll delegate and the page's tap hold only this weak pointer, so the page never keeps
    // the form alive; once the owner drops it, a tap does nothing.
    std::weak_ptr<AccountFormFields> weak = form;
    form->scroll_ = std::make_shared<ScrollView>(frame);
    form->scroll_->setShowsVerticalScrollIndicator(false);
    form->scroll_->setShowsHorizontalScrollIndicator(false);
    form->scroll_->setContentSize(frame.size);
    form->scroll_->setDelegate(weak);
    page->addSubview(form->scroll_);
    page->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](TapGestureRecognizer&) {
        if (auto self = weak.lock()) self->endEditing();
    }));
    return form;
}

std::shared_ptr<TextField> AccountFormFields::addField(Rect frame, const std::string& placeholderKey,
                                                       KeyboardType keyboard, bool secure, int tag) {
    auto field = AccountFormLook::field(frame, AccountFormLook::placeholder(placeholderKey), keyboard, secure);
    field->setTag(tag);
    // weak_from_this only works on an object already owned by a shared_ptr, which make ensures.
    field->setDelegate(weak_from_this());
    scroll_->addSubview(field);
    return field;
}

void AccountFormFields::endEditing() {
    // A field that was destroyed, or that no longer holds the keyboard, is left alone.
    if (auto field = lastField_.lock(); field && field->isFirstResponder()) field->resignFirstResponder();
}

void AccountFormFields::textFieldDidBeginEditing(TextField& field) {
    lastField_ = std::static_pointer_cast<TextField>(field.shared_from_this());
}

bool AccountFormFields::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return false;
}

void AccountFormFields::scrollViewWillBeginDragging(ScrollView&) { endEditing(); }
