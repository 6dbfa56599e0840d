#pragma once
// The base of the account forms shown before the tab bar exists (sign-in, password recovery,
// registration): the navigation bar hidden and the back-swipe off, the header, the form's scroll view,
// editing ended by a tap on the view, by dragging the form and when the screen goes, the return key
// closing the keyboard, and error banners raised on the screen itself.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ScrollView;
class TextField;
class View;
}  // namespace platform

class AccountFormViewController : public ViewController, public TextFieldDelegate, public ScrollViewDelegate {
public:
    void viewWillDisappear(bool animated) override;

    void endEdite();
    void showMessageWithString(const std::string& text);
    // Pops this screen, animated.
    void pop();

    void textFieldDidBeginEditing(TextField& field) override;
    bool textFieldShouldReturn(TextField& field) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;

    const std::shared_ptr<ScrollView>& scroll() const { return scroll_; }

protected:
    // Builds the white page, the header titled `title` whose back button pops, and the form's scroll
    // view at `frame`.
    void buildForm(const std::string& title, Rect frame);
    void setFormTitle(const std::string& title);
    // A field placed in the form, this screen its delegate.
    std::shared_ptr<TextField> addField(Rect frame, const std::string& placeholderKey, KeyboardType keyboard,
                                        bool secure, int tag = 0);
    // A callback running `action` on this screen while it lives.
    template <typename Screen>
    std::function<void()> weakAction(void (Screen::*action)()) {
        std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
        return [weak, action] {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    }

private:
    std::shared_ptr<ScrollView> scroll_;
    std::weak_ptr<TextField> lastField_;
};
