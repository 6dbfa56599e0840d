#pragma once
// The sign-in screen the launch chooser pushes for "登录": a phone number and a password sent with
// `bind_user`, then the sign-in chain to the tab bar. The chooser keeps one instance, so the typed phone
// stays between visits; the password is cleared once a sign-in succeeded. Failures are banners raised
// on this screen (there is no tab bar yet).

#include <memory>
#include <string>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

class LoginBootstrap;
class ScrollView;
class TextField;

class LoginViewController : public ViewController, public TextFieldDelegate, public ScrollViewDelegate {
public:
    static constexpr int kPasswordTag = 5;
    // How long after presenting the tab bar this screen leaves the chooser's stack.
    static constexpr double kReturnDelay = 1.0;

    LoginViewController();
    ~LoginViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void loginAction();
    void searchPwdAction();
    void pop();
    void endEdite();
    void showMessageWithString(const std::string& text);

    void textFieldDidBeginEditing(TextField& field) override;
    bool textFieldShouldReturn(TextField& field) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;

    const std::shared_ptr<TextField>& telText() const { return telText_; }
    const std::shared_ptr<TextField>& valCodeText() const { return valCodeText_; }

    std::string typeName() const override { return "LoginViewController"; }

private:
    void accessHome();

    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<TextField> telText_;
    std::shared_ptr<TextField> valCodeText_;
    std::weak_ptr<TextField> lastField_;
    std::shared_ptr<LoginBootstrap> chain_;
};
