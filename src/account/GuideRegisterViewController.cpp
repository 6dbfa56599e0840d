/*
 * Builds the registration form into one scroll view and swaps its contents between the account
 * step and the phone step, fading the new content in. Each step's button checks its fields with
 * AccountFormValidator and then starts that step's own LoginBootstrap. Both chains are made once
 * in viewDidLoad and kept, so a failed step can be resumed. The account chain's end moves to the
 * phone step when the stored record still lacks a phone number. The phone chain's end enters the
 * tab bar.
 */
#include "account/GuideRegisterViewController.h"

#include "account/AccountFormLook.h"
#include "account/AccountFormValidator.h"
#include "account/CityListModel.h"
#include "account/LoginBootstrap.h"
#include "account/SmsCodeButton.h"
#include "account/TabBarEntry.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/AttributedTexts.h"
#include "core/ChildTwoViewController.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "core/Theme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kFadeDuration = 0.3;

// A tip under a field, as tall as its text.
std::shared_ptr<Label> tip(const std::string& key, double y, double width) {
    const Value text = AccountFormLook::placeholder(key);
    // The label is exactly as tall as the tip measured at this width in 13-point text, so the
    // controls below it can be placed from its maxY.
    auto label = std::make_shared<Label>(Rect(0, y, width, AttributedTexts::measure(text, width, 1000, 13).height()));
    label->setText(text.text());
    label->setFont(Font::system(13));
    label->setNumberOfLines(0);
    if (auto colour = Theme::colourIfSet(Theme::fontcolor_7)) label->setTextColor(*colour);
    return label;
}

}  // namespace

void GuideRegisterViewController::viewDidLoad() {
    const Rect bounds = view()->bounds();
    // The form is inset 30 at each side, 80 from the top and 60 from the bottom: a 375×667 view
    // gives a 315×527 form.
    buildForm("", Rect(30, 80, bounds.width() - 60, bounds.height() - 140));
    accountChain_ = makeChain(true);
    phoneChain_ = makeChain(false);
    showRegistView();
}

std::shared_ptr<LoginBootstrap> GuideRegisterViewController::makeChain(bool accountStep) {
    LoginBootstrap::Road step = road(view());
    if (accountStep) {
        const Value version = RecordStore::shared().baseData()["updatetime"];
        // A blank stored updatetime leaves the version out of the exam-structure request rather
        // than sending it empty.
        step.mainInfoVersion = version.isBlank() ? std::nullopt : std::optional<std::string>(version.text());
        step.loadsBaseUserInfo = false;
        step.finished = weakAction(&GuideRegisterViewController::accountSaved);
    } else {
        // The phone half goes from the record straight to the base information, then to the tab
        // bar.
        step.loadsMainInfo = false;
        step.finished = weakAction(&GuideRegisterViewController::accessHome);
    }
    return LoginBootstrap::make(std::move(step));
}

void GuideRegisterViewController::showRegistView() {
    const Value& userInfo = RecordStore::shared().userInfo();
    // A blank city chooses step 1 whatever the phone number is. A city with a blank mobile chooses
    // step 2. With both set, the index is 0 and no form is built.
    currenIndex_ = userInfo["city"].isBlank() ? 1 : userInfo["mobile"].isBlank() ? 2 : 0;
    if (currenIndex_ == 1) initRegisterView();
    if (currenIndex_ == 2) initRegisterViewNext();
}

void GuideRegisterViewController::clearForm() {
    const auto children = scroll()->subviews();  // a copy: removing changes the list
    for (const auto& child : children) child->removeFromSuperview();
    // The emptied form starts transparent and fades in over 0.3 s, so the next step's views appear
    // along with it.
    scroll()->setAlpha(0);
    std::weak_ptr<ScrollView> form = scroll();
    View::animate(kFadeDuration, [form] {
        if (auto view = form.lock()) view->setAlpha(1);
    });
}

// --- Step 1: the account ---

void GuideRegisterViewController::initRegisterView() {
    clearForm();
    setFormTitle("注册新用户");
    const double width = scroll()->frame().width();
    scroll()->addSubview(AccountFormLook::caption("昵称 :", Rect(0, 0, width, 20)));
    nickname_ = addField(Rect(0, 30, width, 40), "zc_nc", KeyboardType::Default, false, kNicknameTag);
    scroll()->addSubview(AccountFormLook::caption("登录密码 :", Rect(0, 80, width, 20)));
    password_ = addField(Rect(0, 110, width, 40), "zc_xmm", KeyboardType::Default, true, kPasswordTag);
    scroll()->addSubview(AccountFormLook::caption("重复密码 :", Rect(0, 160, width, 20)));
    repeat_ = addField(Rect(0, 190, width, 40), "zc_cfxmm", KeyboardType::Default, true, kRepeatTag);
    scroll()->addSubview(AccountFormLook::caption("所在城市 :", Rect(0, 240, width, 20)));

    cityButton_ = Button::create();
    cityButton_->setFrame(Rect(0, 270, width, 40));
    cityButton_->setTag(kCityTag);
    if (auto colour = Theme::colourIfSet(Theme::bgcolor_1)) {
        cityButton_->setTitleColor(*colour);
        cityButton_->setBorderColor(*colour);
    }
    cityButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    cityButton_->titleLabel()->setFont(Font::system(17));
    cityButton_->setCornerRadius(5);
    cityButton_->setBorderWidth(1);
    cityButton_->setAlpha(0.5);
    auto arrow = std::make_shared<ImageView>(Rect(width - 30, 8.5, 23, 23));
    arrow->setImage(Image::named("arrow_r"));
    arrow->setUserInteractionEnabled(false);
    cityButton_->addSubview(arrow);
    auto choose = weakAction(&GuideRegisterViewController::chooseCityAction);
    cityButton_->addTarget(ControlEvent::TouchUpInside, [choose](const std::shared_ptr<Control>&) { choose(); });
    scroll()->addSubview(cityButton_);
    updateCity();

    auto cityTip = tip("zc_csts", 315, width);
    scroll()->addSubview(cityTip);
    const double nextY = cityTip->frame().maxY() + 25;
    scroll()->addSubview(AccountFormLook::filledButton("下一步", Rect(0, nextY, width, 40),
                                                       AccountFormLook::kFormButtonFontSize,
                                                       weakAction(&GuideRegisterViewController::nextAction)));
    const double formHeight = scroll()->frame().height();
    // When the frame is taller than the button's bottom, the content is one point taller than the
    // frame, so the form can still scroll; otherwise the content ends 10 below the button. For
    // example, with a 527 form and nextY 360, 527 > 400, so the content height is 528.
    scroll()->setContentSize(Size{width, formHeight > nextY + 40 ? formHeight + 1 : nextY + 50});

    // The observer calls updateCity() on this screen through a weak binding. The token is dropped
    // when step 2 replaces the form.
    updateCityObserver_ = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kUpdateCity, bindWeak(this, &GuideRegisterViewController::updateCity));
}

void GuideRegisterViewController::updateCity() {
    // After step 1 the button is reset, so late notifications or picker callbacks do nothing.
    if (!cityButton_) return;
    const AppUtils& utils = AppUtils::sharedAppUtils();
    const Value name = utils.chooseLocation().isBlank() ? utils.currenLocation() : utils.chooseLocation();
    cityButton_->setTitle("   " + name.shownText());
    // The name is looked up in the stored base data's city list; the found entry's `k` is what
    // nextAction() sends.
    cityData_ = CityListModel(RecordStore::shared().baseData()["citys"]).cityNamed(name.shownText());
}

void GuideRegisterViewController::chooseCityAction() {
    endEdite();
    const double overflow = scroll()->contentSize().height - scroll()->frame().height();
    // Before the picker is pushed, scrolls the form to its bottom when its content is taller than
    // its frame.
    if (overflow > 0) scroll()->setContentOffset(Point{0, overflow}, true);
    ScreenInputs inputs;
    inputs.callbacks["cityBlock"] = bindWeak(this, &GuideRegisterViewController::updateCity);
    if (auto navigation = navigationController()) {
        navigation->pushViewController(ScreenRegistry::shared().makeScreen("AreaListViewController", inputs), true);
    }
}

void GuideRegisterViewController::nextAction() {
    endEdite();
    const std::string nickname = nickname_->text();
    const std::string password = password_->text();
    if (const auto failure =
            AccountFormValidator::registrationAccount(nickname, password, repeat_->text(), cityData_.has_value())) {
        showMessageWithString(*failure);
        return;
    }
    // The city is sent in the record and also handed to the chain, so the exam structure loaded is
    // that of the city just chosen.
    const Value city = (*cityData_)["k"];
    accountChain_->start(ApiCall(ChildTwoViewController::kUpdateUserInfoFunction,
                                 Value::dictionary({{"nickname", nickname}, {"password", password}, {"city", city}})),
                         city);
}

void GuideRegisterViewController::accountSaved() {
    if (!RecordStore::shared().userInfo()["mobile"].isBlank()) return;  // nothing more to ask
    currenIndex_ = 2;
    updateCityObserver_ = ObserverToken();
    cityButton_.reset();
    initRegisterViewNext();
}

// --- Step 2: the phone ---

void GuideRegisterViewController::initRegisterViewNext() {
    clearForm();
    setFormTitle("手机验证");
    const double width = scroll()->frame().width();
    scroll()->addSubview(AccountFormLook::caption("您的手机号 :", Rect(0, 0, width, 20)));
    phone_ = addField(Rect(0, 30, width, 40), "zc_sjh", KeyboardType::NumberPad, false, kPhoneTag);

    std::weak_ptr<GuideRegisterViewController> weak = self<GuideRegisterViewController>();
    // The phone getter reads the field at tap time and returns an empty string once the screen is
    // gone.
    SmsCodeButton::Config config = SmsCodeButton::forScreen(
        shared_from_this(), "send_mobile_verificationcode",
        [weak] { return weak.lock() ? weak.lock()->phone_->text() : std::string(); },
        SmsCodeButton::Indicator::ScreenView, nullptr);
    config.successBanner = SmsCodeButton::SuccessBanner::BeforeCountdown;
    // The 90-wide code button sits at the right end of the phone field's row, over the field.
    codeButton_ = SmsCodeButton::make(std::move(config), Rect(width - 90, 30, 90, 40));
    scroll()->addSubview(codeButton_->button());

    auto phoneTip = tip("zc_sjts", 76, width);
    scroll()->addSubview(phoneTip);
    // c is the tip's bottom plus 20; the code caption, the code field and the start button are
    // placed from it.
    const double c = phoneTip->frame().maxY() + 20;
    scroll()->addSubview(AccountFormLook::caption("验证码 :", Rect(0, c, width, 20)));
    code_ = addField(Rect(0, c + 30, width, 40), "zc_yzm", KeyboardType::NumberPad, false, kCodeTag);
    scroll()->addSubview(AccountFormLook::filledButton("开始", Rect(0, c + 95, width, 40),
                                                       AccountFormLook::kFormButtonFontSize,
                                                       weakAction(&GuideRegisterViewController::bindMobileAction)));
    scroll()->setContentSize(Size{width, c + 95 + 40 + 10});
}

void GuideRegisterViewController::bindMobileAction() {
    endEdite();
    const std::string phone = phone_->text();
    const std::string code = code_->text();
    if (const auto failure = AccountFormValidator::registrationPhone(phone, code)) {
        showMessageWithString(*failure);
        return;
    }
    // Once the phone is saved, only the base information is left to load.
    if (phoneChain_->failedStep() == LoginBootstrap::Step::BaseUserInfo) {
        // Resending only the base information keeps the phone and code from being sent a second
        // time after the phone was saved.
        phoneChain_->resume();
        return;
    }
    // On the first tap, or after any other failure, the phone and code are sent again from the
    // first request.
    phoneChain_->start(ApiCall(ChildTwoViewController::kUpdateUserInfoFunction,
                               Value::dictionary({{"mobile", phone}, {"mobile_verificationcode", code}})));
}

void GuideRegisterViewController::accessHome() {
    if (codeButton_) codeButton_->stop();
    // The pop is scheduled before the tab bar is entered, and it runs after
    // TabBarEntry::kReturnDelay.
    after(TabBarEntry::kReturnDelay, weakAction(&GuideRegisterViewController::pop));
    TabBarEntry::enterAfterSignIn(shared_from_this(), false);
}
