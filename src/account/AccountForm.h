#pragma once
// What every account form shares, before the tab bar exists (AccountFormViewController, on a plain
// screen) and inside it (InAppFormViewController, on the base of pushed screens): the form's fields in
// a scroll view, whose editing ends when the screen goes; a check of the typed form that shows its
// failure and stops the send; the sign-in chain's road with its failures shown the screen's way; and
// callbacks that hold the screen weakly.

#include <functional>
#include <memory>
#include <string>

#include "account/AccountFormFields.h"
#include "account/LoginBootstrap.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/UsingPlatform.h"

template <typename Base>
class AccountForm : public Base {
public:
    void viewWillDisappear(bool animated) override {
        Base::viewWillDisappear(animated);
        endEditingAction();
    }

    // Resigns the field that began editing last, when it still is.
    void endEditingAction() {
        if (form_) form_->endEditing();
    }
    // A failed check or chain step: raised on the screen before the tab bar exists, through it inside.
    virtual void showFormFailure(const std::string& text) = 0;

    const std::shared_ptr<ScrollView>& scroll() const { return form_->scroll(); }

protected:
    // Places the form's scroll view at `frame` in the screen's view.
    AccountFormFields& placeForm(Rect frame) {
        form_ = AccountFormFields::make(this->view(), frame);
        return *form_;
    }
    AccountFormFields& form() { return *form_; }

    // Ends the editing and checks the typed form: true when it may be sent; else its failure is shown.
    template <typename Form>
    bool checked(const Form& typed) {
        endEditingAction();
        const auto failure = typed.failure();
        if (failure) showFormFailure(*failure);
        return !failure;
    }

    // A road of the sign-in chain whose failures this screen shows while it lives.
    LoginBootstrap::Road road(std::shared_ptr<View> hudView) {
        LoginBootstrap::Road made;
        made.hudView = std::move(hudView);
        made.showFailure =
            bindWeak(this, [](AccountForm& screen, const std::string& text) { screen.showFormFailure(text); });
        return made;
    }

    // A callback running `action` on this screen while it lives.
    template <typename Screen>
    std::function<void()> weakAction(void (Screen::*action)()) {
        return bindWeak(static_cast<Screen*>(this), action);
    }

private:
    std::shared_ptr<AccountFormFields> form_;
};
