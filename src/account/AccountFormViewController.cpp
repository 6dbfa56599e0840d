/*
 * Builds and runs the shared account form screen. buildForm hides the navigation bar, turns off
 * the back-swipe, paints the root white, adds a header whose back button calls pop, and then
 * places the form at the given frame. Fields are added through the form object. The title label is
 * found again by its tag. Error and success banners are raised with this screen as their host.
 */
#include "account/AccountFormViewController.h"

#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/UsingPlatform.h"

void AccountFormViewController::buildForm(const std::string& title, Rect frame,
                                          const AccountFormLook::HeaderLayout& header) {
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    auto root = view();
    root->setBackgroundColor(Color::white());
    root->addSubview(
        AccountFormLook::header(root->bounds().size.width, title, weakAction(&AccountFormViewController::pop), header));
    placeForm(frame);
}

void AccountFormViewController::setFormTitle(const std::string& title) {
    // The cast yields null when no view carries the title tag or the view is not a Label, and the
    // title is then left as it was.
    if (auto label = std::dynamic_pointer_cast<Label>(view()->viewWithTag(AccountFormLook::kTitleTag))) {
        label->setText(title);
    }
}

std::shared_ptr<TextField> AccountFormViewController::addField(Rect frame, const std::string& placeholderKey,
                                                               KeyboardType keyboard, bool secure, int tag) {
    return form().addField(frame, placeholderKey, keyboard, secure, tag);
}

void AccountFormViewController::showMessageWithString(const std::string& text) {
    BannerPresenter::showError(text, "", shared_from_this());
}

void AccountFormViewController::showSuccessMessage(const std::string& text) {
    BannerPresenter::showSuccess(text, "", shared_from_this());
}

void AccountFormViewController::pop() {
    endEditingAction();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
