#include "account/AccountFormViewController.h"

#include "account/AccountFormLook.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void AccountFormViewController::buildForm(const std::string& title, Rect frame) {
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    auto root = view();
    root->setBackgroundColor(Color::white());
    root->addSubview(AccountFormLook::header(root->bounds().size.width, title,
                                             weakAction(&AccountFormViewController::pop)));

    std::weak_ptr<AccountFormViewController> weak =
        std::static_pointer_cast<AccountFormViewController>(shared_from_this());
    scroll_ = std::make_shared<ScrollView>(frame);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setContentSize(frame.size);
    scroll_->setDelegate(weak);
    root->addSubview(scroll_);

    root->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](TapGestureRecognizer&) {
        if (auto self = weak.lock()) self->endEdite();
    }));
}

void AccountFormViewController::setFormTitle(const std::string& title) {
    if (auto label = std::dynamic_pointer_cast<Label>(view()->viewWithTag(AccountFormLook::kTitleTag))) {
        label->setText(title);
    }
}

std::shared_ptr<TextField> AccountFormViewController::addField(Rect frame, const std::string& placeholderKey,
                                                               KeyboardType keyboard, bool secure, int tag) {
    auto field = AccountFormLook::field(frame, AccountFormLook::placeholder(placeholderKey), keyboard, secure);
    field->setTag(tag);
    field->setDelegate(std::static_pointer_cast<AccountFormViewController>(shared_from_this()));
    scroll_->addSubview(field);
    return field;
}

void AccountFormViewController::viewWillDisappear(bool /*animated*/) { endEdite(); }

void AccountFormViewController::endEdite() {
    if (auto field = lastField_.lock(); field && field->isFirstResponder()) field->resignFirstResponder();
}

void AccountFormViewController::showMessageWithString(const std::string& text) {
    BannerPresenter::showError(text, "", shared_from_this());
}

void AccountFormViewController::pop() {
    endEdite();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void AccountFormViewController::textFieldDidBeginEditing(TextField& field) {
    lastField_ = std::static_pointer_cast<TextField>(field.shared_from_this());
}

bool AccountFormViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return false;
}

void AccountFormViewController::scrollViewWillBeginDragging(ScrollView&) { endEdite(); }
