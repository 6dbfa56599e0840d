#pragma once
// The launch chooser, root of the window's one navigation stack for the whole run. It shows the splash
// with a waiting text and spinner while the start-up chain loads, chooses the intro pages (the
// first-launch guide, or one scheduled template), counts the chain's "loadsuccess" notifications and
// then either presents the tab bar (registered or guest user) or fades in "注册", "登录" and "游客访问".
// A start-up step that failed without a stored copy shows the no-network view, whose retry resumes the
// chain at that step.

#include <memory>
#include <optional>
#include <string>

#include "core/ReLoadDelegate.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
}  // namespace platform
class LoadView;
namespace platform {
struct Notification;
class Timer;
class View;
class WebView;
}  // namespace platform

class ChooseLoginVC : public ViewController, public ReLoadDelegate {
public:
    static constexpr double kFadeDuration = 0.3;
    // How long after presenting the tab bar the choices are put in place behind it.
    static constexpr double kChoicesBehindTabBarDelay = 1.0;

    ChooseLoginVC();
    ~ChooseLoginVC() override;

    void viewDidLoad() override;

    // The intro choice, run once as the view loads.
    void showIntr();
    // Whole days (or, with `second`, whole seconds) from `fromDate` to `toDate`, read as "yyyy/MM/dd"
    // (or "yyyy-MM-dd HH:mm:ss") in local time. Nothing when either text cannot be read.
    std::optional<long long> getDaysWithToDate(const std::string& toDate, const std::string& fromDate,
                                               bool second) const;

    void loadSuccess();
    void loadfail(const Notification& notification);
    void reloadData() override;
    void initWebView(const std::string& matchUrl);
    void showLogin();
    void showButton();
    void registAction();
    void loginAction();
    void tempAction();
    void accessHome();

    // Parts, for tests and the screen driver.
    int notificationNum() const { return notificationNum_; }
    const std::string& failedMethod() const { return failedMethod_; }
    const std::shared_ptr<ImageView>& backImage() const { return backImage_; }
    const std::shared_ptr<Label>& statuslab() const { return statuslab_; }
    const std::shared_ptr<ActivityIndicatorView>& activity() const { return activity_; }
    const std::shared_ptr<LoadView>& loadView() const { return loadView_; }
    const std::shared_ptr<View>& buttonView() const { return buttonView_; }
    const std::shared_ptr<WebView>& swebView() const { return swebView_; }

    std::string typeName() const override { return "ChooseLoginVC"; }

private:
    // The template to count today, or missing: of those with max_times at least 1 and today in their
    // date window, the highest priority, the earliest on a tie.
    Value chooseTemplate(const Value& templates) const;
    // Raises the template's launch count in intrtimesinfo; false when it has used up its max_times.
    static bool countShowing(const Value& chosen);
    bool intervalHasPassed(const Value& chosen) const;
    void fadeWaitingViews(double alpha);
    std::shared_ptr<Button> makeChoiceButton(const std::string& title, Rect frame, bool filled);

    int notificationNum_ = 0;
    std::string failedMethod_;
    Value userInfo_;
    std::shared_ptr<ImageView> backImage_;
    std::shared_ptr<Label> statuslab_;
    std::shared_ptr<ActivityIndicatorView> activity_;
    std::shared_ptr<LoadView> loadView_;
    std::shared_ptr<WebView> swebView_;
    std::shared_ptr<View> buttonView_;
    std::shared_ptr<ViewController> loginViewController_;
    std::shared_ptr<Timer> showLoginTimer_;
    ObserverToken loadfailObserver_;
    ObserverToken loadsuccessObserver_;
};
