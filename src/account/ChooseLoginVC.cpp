#include "account/ChooseLoginVC.h"

#include <ctime>

#include "account/TabBarEntry.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/LoadView.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewURL.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kOrange = "f68e42";

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long daysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct LocalMoment {
    long long day = 0;     // civil day number
    long long second = 0;  // seconds into that day
};

LocalMoment localMoment(double time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm parts{};
    localtime_r(&t, &parts);
    return LocalMoment{daysFromCivil(parts.tm_year + 1900LL, static_cast<unsigned>(parts.tm_mon + 1),
                                     static_cast<unsigned>(parts.tm_mday)),
                       parts.tm_hour * 3600LL + parts.tm_min * 60LL + parts.tm_sec};
}

}  // namespace

ChooseLoginVC::ChooseLoginVC() = default;

ChooseLoginVC::~ChooseLoginVC() {
    if (showLoginTimer_) showLoginTimer_->invalidate();
}

void ChooseLoginVC::viewDidLoad() {
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    auto root = view();
    root->setBackgroundColor(Color::white());
    const Size screen = Screen::main().size();

    backImage_ = std::make_shared<ImageView>(Rect(0, 0, screen.width, screen.height));
    backImage_->setImage(Image::named("log_bg"));
    backImage_->setContentMode(ContentMode::ScaleAspectFill);
    root->addSubview(backImage_);

    // Before anything can be counted: the first-launch guide moves the count back by one.
    showIntr();

    statuslab_ = std::make_shared<Label>(Rect(0, screen.height - 60, screen.width, 20));
    statuslab_->setTextAlignment(TextAlignment::Center);
    statuslab_->setFont(Font::system(15));
    statuslab_->setTextColor(AppUtils::callColorFromHexRGB(kOrange));
    statuslab_->setText(UserDefaults::standard().boolForKey("Guide") ? "精彩即将呈现" : "正在准备数据，请稍后...");
    root->addSubview(statuslab_);

    activity_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    activity_->setColor(AppUtils::callColorFromHexRGB(kOrange));
    activity_->setFrame(Rect((screen.width - 30) / 2, screen.height - 90, 30, 30));
    root->addSubview(activity_);
    activity_->startAnimating();

    std::weak_ptr<ChooseLoginVC> weak = std::static_pointer_cast<ChooseLoginVC>(shared_from_this());
    NotificationCenter& center = NotificationCenter::defaultCenter();
    loadfailObserver_ = center.addObserver(AppNotifications::kLoadFail, [weak](const Notification& notification) {
        if (auto self = weak.lock()) self->loadfail(notification);
    });
    loadsuccessObserver_ = center.addObserver(AppNotifications::kLoadSuccess, [weak](const Notification&) {
        if (auto self = weak.lock()) self->loadSuccess();
    });
}

// --- Intro choice ---

void ChooseLoginVC::showIntr() {
    if (!UserDefaults::standard().boolForKey("Guide")) {
        const std::shared_ptr<IntroPages> guide = ScreenRegistry::shared().makeIntroPages();
        if (!guide) return;
        notificationNum_ -= 1;  // the guide posts one more "loadsuccess" when it closes
        guide->needShowPageWithArray(Value::array({"1", "2", "3", "4"}), true);
        return;
    }
    const Value intropage = AppUtils::getConfigureWithName(RecordStore::kIntropage);
    const Value templates = intropage["intropage_templates"];
    if (AppUtils::valArray(templates) == 0) return;
    const Value chosen = chooseTemplate(templates);
    if (chosen.isMissing()) return;
    // Counted before the interval test: a launch on which the interval holds the page back still counts.
    if (!countShowing(chosen)) return;
    if (!intervalHasPassed(chosen)) return;
    const Value pages = chosen["pages"];
    if (AppUtils::valArray(pages) == 0) return;
    if (const auto overlay = ScreenRegistry::shared().makeIntroPages()) overlay->needShowPageWithArray(pages, false);
    UserDefaults::standard().setObject("lasttime", AppUtils::getNowTimeSecond());
}

Value ChooseLoginVC::chooseTemplate(const Value& templates) const {
    const std::string today = AppUtils::getNowTimeNeedMin(false);
    Value chosen;
    for (const Value& candidate : templates.items()) {
        if (candidate["max_times"].intValue() < 1) continue;
        // Without a key its showings cannot be counted; without readable dates there is no window.
        if (candidate["k"].isBlank()) continue;
        const auto sinceStart = getDaysWithToDate(today, candidate["from_date"].text(), false);
        const auto sinceEnd = getDaysWithToDate(today, candidate["to_date"].text(), false);
        if (!sinceStart || !sinceEnd || *sinceStart < 0 || *sinceEnd > 0) continue;
        if (chosen.isMissing() || candidate["priority"].intValue() > chosen["priority"].intValue()) chosen = candidate;
    }
    return chosen;
}

bool ChooseLoginVC::countShowing(const Value& chosen) {
    Value counts = AppUtils::getConfigureWithName(RecordStore::kIntrtimesinfo);
    if (!counts.isDictionary()) counts = Value::dictionary();
    const std::string key = chosen["k"].text();
    const Value stored = counts[key];
    if (AppUtils::valString(stored)) {
        counts.set(key, 1);
    } else if (stored.intValue() < chosen["max_times"].intValue()) {
        counts.set(key, stored.intValue() + 1);
    } else {
        return false;
    }
    AppUtils::setConfigure(RecordStore::kIntrtimesinfo, counts);
    return true;
}

bool ChooseLoginVC::intervalHasPassed(const Value& chosen) const {
    const auto lasttime = UserDefaults::standard().stringForKey("lasttime");
    if (!lasttime || AppUtils::valString(*lasttime)) return true;
    const auto seconds = getDaysWithToDate(AppUtils::getNowTimeSecond(), *lasttime, true);
    if (!seconds) return true;  // an unreadable time counts as none
    const long long elapsed = *seconds < 0 ? -*seconds : *seconds;
    return elapsed > chosen["time_interval"].intValue();
}

std::optional<long long> ChooseLoginVC::getDaysWithToDate(const std::string& toDate, const std::string& fromDate,
                                                          bool second) const {
    static const DateFormatter kDay("yyyy/MM/dd");
    static const DateFormatter kSecond("yyyy-MM-dd HH:mm:ss");
    const DateFormatter& reader = second ? kSecond : kDay;
    const auto to = reader.parse(toDate);
    const auto from = reader.parse(fromDate);
    if (!to || !from) return std::nullopt;
    const LocalMoment end = localMoment(*to);
    const LocalMoment start = localMoment(*from);
    if (second) return (end.day - start.day) * 86400 + (end.second - start.second);
    long long days = end.day - start.day;
    // Whole days only: a part day does not count.
    if (days > 0 && end.second < start.second) days -= 1;
    if (days < 0 && end.second > start.second) days += 1;
    return days;
}

// --- Start-up notifications ---

void ChooseLoginVC::loadSuccess() {
    const int counted = notificationNum_;
    notificationNum_ = counted + 1;
    if (counted < 2) return;

    AppUtils& utils = AppUtils::sharedAppUtils();
    const Value baseDic = utils.baseDic();
    utils.setKAPI_BASE_URL(baseDic["api_rootpath"]);
    utils.setKAPI_METHOD(baseDic["api_functions"]);
    utils.setKAPI_KEY(baseDic["app_key"]);

    const Value baseData = AppUtils::getConfigureWithName(RecordStore::kBaseData);
    const Value matchUrl = baseData["webview_url"]["match_url"];
    // Without an address there is no page to bind the device with.
    if (!matchUrl.isBlank()) initWebView(matchUrl.text());

    // The record as the service sent it this run, whether or not its file could be written.
    userInfo_ = AppUtils::getConfigureWithName(RecordStore::kUserInfo);
    if (userInfo_["registered"].boolValue() || userInfo_["bool"].boolValue()) {
        accessHome();
    } else {
        showLogin();
    }
}

void ChooseLoginVC::loadfail(const Notification& notification) {
    failedMethod_ = notification.object.isBlank() ? "" : notification.object.text();
    fadeWaitingViews(0);
    if (!loadView_) {
        loadView_ = std::make_shared<LoadView>(Screen::main().bounds());
        loadView_->setDelegate(std::static_pointer_cast<ChooseLoginVC>(shared_from_this()));
    }
    view()->addSubview(loadView_);
    loadView_->notNetWork();
}

void ChooseLoginVC::reloadData() {
    if (loadView_) loadView_->hidden();
    fadeWaitingViews(1);
    NotificationCenter::defaultCenter().post(AppNotifications::kAppReloadData, failedMethod_);
}

void ChooseLoginVC::fadeWaitingViews(double alpha) {
    std::weak_ptr<ChooseLoginVC> weak = std::static_pointer_cast<ChooseLoginVC>(shared_from_this());
    View::animate(kFadeDuration, [weak, alpha] {
        auto self = weak.lock();
        if (!self) return;
        self->backImage_->setAlpha(alpha);
        if (self->statuslab_) self->statuslab_->setAlpha(alpha);
        if (self->activity_) self->activity_->setAlpha(alpha);
    });
}

void ChooseLoginVC::initWebView(const std::string& matchUrl) {
    // The address comes from server data: only a web page is loaded.
    const std::string url = WebViewURL::escaped(matchUrl + "?clientcode=" + AppUtils::getUUID());
    if (!WebViewURL::isWebAddress(url)) return;
    URLCache::shared().removeAllCachedResponses();
    if (!swebView_) {
        swebView_ = std::make_shared<WebView>(Rect(0, 0, 1, 1));
        view()->addSubview(swebView_);
    }
    swebView_->loadRequest(url);
}

// --- The choices ---

void ChooseLoginVC::showLogin() {
    std::weak_ptr<ChooseLoginVC> weak = std::static_pointer_cast<ChooseLoginVC>(shared_from_this());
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
    if (!buttonView_) {
        buttonView_ = std::make_shared<View>(Rect(0, screen.height - 118, screen.width, 118));
        buttonView_->setBackgroundColor(Color::clear());
        buttonView_->setAlpha(0);
        std::weak_ptr<ChooseLoginVC> weak = std::static_pointer_cast<ChooseLoginVC>(shared_from_this());
        const double half = (screen.width - 40) / 2;

        auto regist = makeChoiceButton("注册", Rect(15, 0, half, 44), true);
        regist->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
            if (auto self = weak.lock()) self->registAction();
        });
        auto login = makeChoiceButton("登录", Rect(regist->frame().maxX() + 10, 0, half, 44), false);
        login->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
            if (auto self = weak.lock()) self->loginAction();
        });
        auto guest = makeChoiceButton("游客访问", Rect(15, login->frame().maxY() + 10, screen.width - 30, 44), false);
        guest->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
            if (auto self = weak.lock()) self->tempAction();
        });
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
    const Color orange = AppUtils::callColorFromHexRGB(kOrange);
    const ColorConfig& theme = ColorConfig::shared();
    auto button = Button::create();
    button->setFrame(frame);
    button->setTitle(title);
    button->titleLabel()->setFont(Font::system(16));
    button->setCornerRadius(3);
    if (filled) {
        button->setTitleColor(Color::white());
        button->setBackgroundImage(AppUtils::callImageWithColor(orange));
        if (theme.bgcolor_1()) {
            button->setBackgroundImage(AppUtils::callImageWithColor(*theme.bgcolor_1()), ControlState::Highlighted);
        }
        button->setClipsToBounds(true);
    } else {
        button->setTitleColor(orange);
        button->setBackgroundImage(AppUtils::callImageWithColor(Color::white()));
        if (theme.bgcolor_6()) {
            button->setBackgroundImage(AppUtils::callImageWithColor(*theme.bgcolor_6()), ControlState::Highlighted);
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
    std::weak_ptr<ChooseLoginVC> weak = std::static_pointer_cast<ChooseLoginVC>(shared_from_this());
    showLoginTimer_ = RunLoop::main().after(kChoicesBehindTabBarDelay, [weak] {
        if (auto self = weak.lock()) self->showLogin();
    });
    TabBarEntry::present(shared_from_this());
}
