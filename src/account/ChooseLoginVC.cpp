/*
 * Runs the launch chooser. viewDidLoad lays out the full-screen splash, opens any intro pages,
 * adds the waiting label and spinner, and observes the load-fail and load-success notifications.
 * Each success is passed to model_, which answers wait, enter the tab bar, or show the choices. A
 * failure records the failed method, fades the splash, and shows a LoadView whose retry posts that
 * method back as kAppReloadData. The choice buttons are built once in buttonView_ and fade in only
 * after the waiting views have faded out and been removed.
 */
#include "account/ChooseLoginVC.h"

#include "account/ChooserModel.h"
#include "account/TabBarEntry.h"
#include "core/AppNotifications.h"
#include "core/LoadView.h"
#include "core/ScreenRegistry.h"
#include "core/Theme.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/UsingPlatform.h"

namespace {

const Color kOrange = Color::fromHex(0xf68e42);

}  // namespace

ChooseLoginVC::ChooseLoginVC() = default;

ChooseLoginVC::~ChooseLoginVC() = default;

void ChooseLoginVC::viewDidLoad() {
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    // Both this screen's own preference and the current navigation controller's bar are set, so
    // the bar is hidden at once.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    auto root = view();
    root->setBackgroundColor(Color::white());
    const Size screen = Screen::main().size();

    backImage_ = std::make_shared<ImageView>(Rect(0, 0, screen.width, screen.height));
    backImage_->setImage(Image::named("log_bg"));
    // The image is sized to the whole screen and aspect-filled, so it is cropped rather than
    // stretched on any screen ratio.
    backImage_->setContentMode(ContentMode::ScaleAspectFill);
    root->addSubview(backImage_);

    // Before anything can be counted: the first-launch guide moves the count back by one.
    showIntr();

    statuslab_ = std::make_shared<Label>(Rect(0, screen.height - 60, screen.width, 20));
    statuslab_->setTextAlignment(TextAlignment::Center);
    statuslab_->setFont(Font::system(15));
    statuslab_->setTextColor(kOrange);
    // ChooserModel::waitingText picks one text before the guide has been seen and another once it
    // has.
    statuslab_->setText(ChooserModel::waitingText());
    root->addSubview(statuslab_);

    activity_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    activity_->setColor(kOrange);
    // The spinner is centred horizontally and sits 90 points above the bottom, above the label at
    // 60. For example, a width of 375 puts it at x 172.5.
    activity_->setFrame(Rect((screen.width - 30) / 2, screen.height - 90, 30, 30));
    root->addSubview(activity_);
    activity_->startAnimating();

    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Both observers are bound weakly, and their tokens are kept as members for the controller's
    // lifetime.
    loadfailObserver_ = center.addObserver(AppNotifications::kLoadFail, bindWeak(this, &ChooseLoginVC::loadfail));
    loadsuccessObserver_ =
        center.addObserver(AppNotifications::kLoadSuccess, bindWeak(this, &ChooseLoginVC::loadSuccess));
}

// --- Intro choice ---

void ChooseLoginVC::showIntr() {
    const ChooserModel::Intro intro = ChooserModel::chooseIntro();
    if (intro.kind == ChooserModel::Intro::Kind::None) return;
    const std::shared_ptr<IntroPages> pages = ScreenRegistry::shared().makeIntroPages();
    // With no intro chosen, or no intro pages object from the registry, nothing opens.
    if (!pages) return;
    const bool guide = intro.kind == ChooserModel::Intro::Kind::Guide;
    if (guide) model_.guideShown();  // the guide posts one more "loadsuccess" when it closes
    pages->needShowPageWithArray(intro.pages, guide);
}

std::optional<long long> ChooseLoginVC::getDaysWithToDate(const std::string& toDate, const std::string& fromDate,
                                                          bool second) const {
    return ChooserModel::getDaysWithToDate(toDate, fromDate, second);
}

// --- Start-up notifications ---

void ChooseLoginVC::loadSuccess() {
    const ChooserModel::Next next = model_.loadSucceeded();
    // loadSucceeded answers Wait while fewer than two successes were counted before this one. So
    // the first two successes wait and the third decides.
    if (next == ChooserModel::Next::Wait) return;
    // When the base data gives a web address, the binding page is loaded before either path, for
    // both the tab bar and the choices.
    if (const auto address = ChooserModel::bindingPageAddress()) initWebView(*address);
    if (next == ChooserModel::Next::EnterTabBar) {
        accessHome();
    } else {
        showLogin();
    }
}

void ChooseLoginVC::loadfail(const Notification& notification) {
    // The notification's object names the failed method, and it is kept so that reloadData can
    // post it back.
    failedMethod_ = notification.object.shownText();
    fadeWaitingViews(0);
    // The LoadView is made once with this screen as its delegate, and it is re-added on every
    // failure.
    if (!loadView_) {
        loadView_ = std::make_shared<LoadView>(Screen::main().bounds());
        loadView_->setDelegate(self<ChooseLoginVC>());
    }
    view()->addSubview(loadView_);
    loadView_->notNetWork();
}

void ChooseLoginVC::reloadData() {
    if (loadView_) loadView_->hidden();
    fadeWaitingViews(1);
    // Posting the failed method's name is what lets the start-up chain resume at that step.
    NotificationCenter::defaultCenter().post(AppNotifications::kAppReloadData, failedMethod_);
}

void ChooseLoginVC::fadeWaitingViews(double alpha) {
    std::weak_ptr<ChooseLoginVC> weak = self<ChooseLoginVC>();
    // statuslab_ and activity_ are checked because showLogin may already have reset them;
    // backImage_ is never reset.
    View::animate(kFadeDuration, [weak, alpha] {
        auto self = weak.lock();
        if (!self) return;
        self->backImage_->setAlpha(alpha);
        if (self->statuslab_) self->statuslab_->setAlpha(alpha);
        if (self->activity_) self->activity_->setAlpha(alpha);
    });
}

void ChooseLoginVC::initWebView(const std::string& address) {
    // Cached responses are cleared before each load, so the binding page is fetched afresh.
    URLCache::shared().removeAllCachedResponses();
    if (!swebView_) {
        // The web view is given a 1×1 frame, so it is present in the view but shows nothing.
        swebView_ = std::make_shared<WebView>(Rect(0, 0, 1, 1));
        view()->addSubview(swebView_);
    }
    swebView_->loadRequest(address);
}

// --- The choices ---

void ChooseLoginVC::showLogin() {
    std::weak_ptr<ChooseLoginVC> weak = self<ChooseLoginVC>();
    // This runs in two stages. The fade-out comes first; its completion then removes and releases
    // the waiting views and only then calls showButton, so the buttons never overlap the spinner.
    View::animate(
        kFadeDuration,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            if (self->statuslab_) self->statuslab_->setAlpha(0);
            if (self->activity_) self->activity_->setAlpha(0);
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            if (self->statuslab_) self->statuslab_->removeFromSuperview();
            if (self->activity_) self->activity_->removeFromSuperview();
            self->statuslab_.reset();
            self->activity_.reset();
            self->showButton();
        });
}

void ChooseLoginVC::showButton() {
    const Size screen = Screen::main().size();
    // The panel is built only on the first call. Later calls re-add it and fade it in again.
    if (!buttonView_) {
        buttonView_ = std::make_shared<View>(Rect(0, screen.height - 118, screen.width, 118));
        buttonView_->setBackgroundColor(Color::clear());
        buttonView_->setAlpha(0);
        // For a width of 375, half is 167.5. Register then spans x 15 to 182.5, login spans 192.5
        // to 360, and the guest button spans 345 wide at y 54, leaving 15-point margins on both
        // sides.
        const double half = (screen.width - 40) / 2;

        auto regist = makeChoiceButton("注册", Rect(15, 0, half, 44), true);
        regist->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ChooseLoginVC::registAction));
        auto login = makeChoiceButton("登录", Rect(regist->frame().maxX() + 10, 0, half, 44), false);
        login->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ChooseLoginVC::loginAction));
        auto guest = makeChoiceButton("游客访问", Rect(15, login->frame().maxY() + 10, screen.width - 30, 44), false);
        guest->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ChooseLoginVC::tempAction));
        buttonView_->addSubview(regist);
        buttonView_->addSubview(login);
        buttonView_->addSubview(guest);
    }
    view()->addSubview(buttonView_);
    std::weak_ptr<View> panel = buttonView_;
    View::animate(kFadeDuration, [panel] {
        if (auto view = panel.lock()) view->setAlpha(1);
    });
}

std::shared_ptr<Button> ChooseLoginVC::makeChoiceButton(const std::string& title, Rect frame, bool filled) {
    const Color orange = kOrange;
    auto button = Button::create();
    button->setFrame(frame);
    button->setTitle(title);
    button->titleLabel()->setFont(Font::system(16));
    button->setCornerRadius(3);
    if (filled) {
        button->setTitleColor(Color::white());
        button->setBackgroundImage(Image::withColor(orange));
        // The highlighted background is set only when the theme defines the colour; otherwise
        // pressing shows the normal image.
        if (auto pressed = Theme::colourIfSet(Theme::bgcolor_1)) {
            button->setBackgroundImage(Image::withColor(*pressed), ControlState::Highlighted);
        }
        button->setClipsToBounds(true);
    } else {
        button->setTitleColor(orange);
        button->setBackgroundImage(Image::withColor(Color::white()));
        if (auto pressed = Theme::colourIfSet(Theme::bgcolor_6)) {
            button->setBackgroundImage(Image::withColor(*pressed), ControlState::Highlighted);
        }
        button->setBorderColor(orange);
        button->setBorderWidth(1);
    }
    return button;
}

void ChooseLoginVC::registAction() {
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(ScreenRegistry::shared().makeScreen("GuideRegisterViewController"), true);
}

void ChooseLoginVC::loginAction() {
    auto navigation = navigationController();
    if (!navigation) return;
    // The login screen is made once and reused, while the registration screen and the guest picker
    // are made new on each tap.
    if (!loginViewController_) loginViewController_ = ScreenRegistry::shared().makeScreen("LoginViewController");
    navigation->pushViewController(loginViewController_, true);
}

void ChooseLoginVC::tempAction() {
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(
        ScreenRegistry::shared().makeScreen("AreaListViewController", Value::dictionary({{"isTemp", true}})), true);
}

void ChooseLoginVC::accessHome() {
    // The choices stand ready behind the tab bar for when logout dismisses it.
    if (showLoginTimer_) showLoginTimer_->invalidate();
    showLoginTimer_ = after(kChoicesBehindTabBarDelay, bindWeak(this, &ChooseLoginVC::showLogin));
    TabBarEntry::present(shared_from_this());
}
