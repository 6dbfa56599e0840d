#pragma once
// The base of most screens pushed on a navigation stack: a white view, the themed back arrow (and the
// title "返回" on request), a back action that first walks back inside an embedded web page, banners
// through the tab bar, and the user-record update (UserRecordUpdate) as the profile editors use it: the
// indicator over the navigation stack, the success banners and back one screen once it is saved.

#include <memory>
#include <string>

#include "core/BannerRoute.h"
#include "core/UserRecordUpdate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class BannerHost;
namespace platform {
class View;
class WebView;
}  // namespace platform

class ChildTwoViewController : public ViewController {
public:
    static constexpr double kBackArrowWidth = 13;
    static constexpr double kBackArrowHeight = 23;

    ChildTwoViewController();
    ~ChildTwoViewController() override;

    // The status-bar style was switched for this screen; pop switches it back.
    bool changeStatus() const { return changeStatus_; }
    void setChangeStatus(bool on) { changeStatus_ = on; }
    // pop first goes back inside backWebView.
    bool webBool() const { return webBool_; }
    void setWebBool(bool on) { webBool_ = on; }
    const std::shared_ptr<WebView>& backWebView() const { return backWebView_; }
    void setBackWebView(std::shared_ptr<WebView> view) { backWebView_ = std::move(view); }
    // The hidden state pop gives the navigation bar (shown unless a screen says otherwise).
    bool backHiddenNav() const { return backHiddenNav_; }
    void setBackHiddenNav(bool hidden) { backHiddenNav_ = hidden; }
    // Read once when the view is built: the title becomes the label "返回".
    bool setNavStyle() const { return setNavStyle_; }
    void setSetNavStyle(bool on) { setNavStyle_ = on; }
    // pop returns to the root of the navigation stack instead of one level.
    bool popToRoot_child() const { return popToRoot_child_; }
    void setPopToRoot_child(bool on) { popToRoot_child_ = on; }

    static constexpr const char* kUpdateUserInfoFunction = UserRecordUpdate::kFunction;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The back action.
    virtual void pop();
    // Toggles the status bar between the default and the light style, without animation.
    void changeStatusAction();
    // Sends update_userinfo with exactly these changed fields, the indicator over the navigation stack;
    // once saved (for a new exam city, once its exam structure has loaded too) the screen leaves and
    // shows the success banners; otherwise it stays with an error banner.
    virtual void updateUserInfoWithDictionary(const Value& changes);

    // Banners through the tab bar controller the screen is shown in, also once it has been popped (a
    // reply handled after the user left); a screen never inside a tab bar shows none.
    virtual void showErrorMessageWithString(const std::string& text);
    virtual void showSuccessMessageWithString(const std::string& text);

protected:
    // The tab bar hosting this screen's banners.
    std::shared_ptr<BannerHost> bannerHost() const;

private:
    // The view of the navigation stack, where the user-record update shows its indicator.
    std::shared_ptr<View> indicatorHost() const;
    std::shared_ptr<ChildTwoViewController> sharedSelf();

    bool changeStatus_ = false;
    bool webBool_ = false;
    std::shared_ptr<WebView> backWebView_;
    bool backHiddenNav_ = false;
    bool setNavStyle_ = false;
    bool popToRoot_child_ = false;
    BannerRoute banners_;
};
