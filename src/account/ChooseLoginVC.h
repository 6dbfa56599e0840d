#pragma once
// The launch chooser, root of the window's one navigation stack for the whole run. It shows the splash
// with a waiting text and spinner while the start-up chain loads, opens the intro pages, and once the
// start-up data is in either presents the tab bar or fades in "注册", "登录" and "游客访问": the decisions
// are ChooserModel's. A start-up step that failed without a stored copy shows the no-network view, whose
// retry resumes the chain at that step.

#include <memory>
#include <optional>
#include <string>

#include "account/ChooserModel.h"
#include "core/ReLoadDelegate.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/ObserverToken.h"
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

    // Opens the intro pages the model chooses, once, as the view loads.
    void showIntr();
    // ChooserModel::getDaysWithToDate.
    std::optional<long long> getDaysWithToDate(const std::string& toDate, const std::string& fromDate,
                                               bool second) const;

    void loadSuccess();
    void loadfail(const Notification& notification);
    void reloadData() override;
    // Loads the device-binding page at `address` in the hidden web view.
    void initWebView(const std::string& address);
    void showLogin();
    void showButton();
    void registAction();
    void loginAction();
    void tempAction();
    void accessHome();

    // Parts, for tests and the screen driver.
    int notificationNum() const { return model_.notificationNum(); }
    const std::string& failedMethod() const { return failedMethod_; }
    const std::shared_ptr<ImageView>& backImage() const { return backImage_; }
    const std::shared_ptr<Label>& statuslab() const { return statuslab_; }
    const std::shared_ptr<ActivityIndicatorView>& activity() const { return activity_; }
    const std::shared_ptr<LoadView>& loadStateView() const { return loadView_; }
    const std::shared_ptr<View>& buttonView() const { return buttonView_; }
    const std::shared_ptr<WebView>& swebView() const { return swebView_; }

    std::string typeName() const override { return "ChooseLoginVC"; }

private:
    void fadeWaitingViews(double alpha);
    std::shared_ptr<Button> makeChoiceButton(const std::string& title, Rect frame, bool filled);

    ChooserModel model_;
    std::string failedMethod_;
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
