#pragma once
// The base of most screens pushed on a navigation stack: a white view, the themed back arrow (and the
// title "返回" on request), a back action that first walks back inside an embedded web page, banners
// through the tab bar, and the user-record update shared by the profile editors with its follow-up for
// a changed exam city.

#include <memory>
#include <string>

#include "core/BannerRoute.h"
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

    static constexpr const char* kUpdateUserInfoFunction = "update_userinfo";

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The back action.
    virtual void pop();
    // Toggles the status bar between the default and the light style, without animation.
    void changeStatusAction();
    // Sends update_userinfo with exactly these changed fields, the indicator over the navigation stack;
    // on success (with the new user record) stores the record and leaves the screen, or, for a new exam
    // city, first reloads that city's exam structure.
    virtual void updateUserInfoWithDictionary(const Value& changes);
    // The exam-structure reload after a city change (the record to store is the one update_userinfo
    // returned).
    virtual void loadMainInfo(const Value& city);

    // Banners through the tab bar controller the screen is shown in, also once it has been popped (a
    // reply handled after the user left); a screen never inside a tab bar shows none.
    virtual void showErrorMessageWithString(const std::string& text);
    virtual void showSuccessMessageWithString(const std::string& text);

protected:
    // The tab bar hosting this screen's banners.
    std::shared_ptr<BannerHost> bannerHost() const;

private:
    void userInfoUpdated(const Value& sent, const Value& record);
    // The view of the navigation stack, where the user-record update shows its indicator.
    std::shared_ptr<View> indicatorHost() const;
    std::shared_ptr<ChildTwoViewController> sharedSelf();

    bool changeStatus_ = false;
    bool webBool_ = false;
    std::shared_ptr<WebView> backWebView_;
    bool backHiddenNav_ = false;
    bool setNavStyle_ = false;
    bool popToRoot_child_ = false;
    // The user record of a successful city change, kept until the city's exam structure has loaded.
    Value nuDic_;
    BannerRoute banners_;
};
