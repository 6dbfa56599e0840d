/*
 * Runs the exam-city picker. On load it styles the navigation bar, adds a back button, and builds
 * a CityListTable from the stored base data's "citys", with the list under the header and its
 * search area in the title view. Every way of picking a city (a row, a hot city, the located city)
 * ends in one of two paths chosen by isTemp_. One is guest sign-in through a LoginBootstrap chain
 * kept in chain_. The other records the name as the shared chosen location, calls the opener's
 * cityBlock and goes back.
 */
#include "account/AreaListViewController.h"

#include "account/AccountFormLook.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "core/RecordStore.h"
#include "core/AppUtils.h"
#include "core/ChildTwoViewController.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/UsingPlatform.h"

AreaListViewController::AreaListViewController(const ScreenInputs& inputs)
    : isTemp_(inputs.values["isTemp"].boolValue()), cityBlock_(inputs.callback("cityBlock")) {}

void AreaListViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    setInteractivePopDisabled(true);
    buildNavigationBar();
    buildList();
}

void AreaListViewController::buildNavigationBar() {
    if (auto navigation = navigationController()) {
        auto bar = navigation->navigationBar();
        bar->setTranslucent(false);
        bar->setTitleTextAttributes(std::nullopt, Theme::colourIfSet(Theme::fontcolor_1));
        // The bar background is replaced only when the theme sets bgcolor_1; otherwise the bar
        // keeps its current image.
        if (auto colour = Theme::colourIfSet(Theme::bgcolor_1)) bar->setBackgroundImage(Image::withColor(*colour));
        bar->setShadowImage(Image::named("showdownbg"));
    }
    auto back = Button::create();
    back->setFrame(Rect(0, 0, 40, 44));
    back->setImage(Image::named("arrow_whrite"));
    back->setImageEdgeInsets(EdgeInsets{10, 0, 10, 27});
    back->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &AreaListViewController::popViewController));
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(back));
}

void AreaListViewController::buildList() {
    // Only a weak pointer is captured, so a hot-city tap after the screen is released does
    // nothing.
    std::weak_ptr<AreaListViewController> weak = self<AreaListViewController>();
    CityListTable::Actions actions;
    actions.cityRow = bindWeak(this, &AreaListViewController::chooseCity);
    actions.hotCity = [weak](const Value& city) {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->isTemp_) {
            // Guest mode passes the city's "k" key to sign-in, while opener mode passes its "n"
            // name.
            screen->loginByParams(city["k"]);
        } else {
            screen->chooseForOpener(city["n"]);
        }
    };
    actions.locatedCity = bindWeak(this, &AreaListViewController::tapCurrentCity);
    list_ = CityListTable::make(RecordStore::shared().baseData()["citys"], std::move(actions));

    const double width = view()->bounds().size.width;
    auto titleView = std::make_shared<View>(Rect(40, 20, width - 80, 44));
    // The search area sits in a title view offset 40 and narrowed by 80, and is itself laid out
    // 120 narrower than the view. For example, a width of 375 gives a title view 295 wide at x 40
    // and an inner rect 255 wide.
    list_->build(*view(), Rect(0, 0, width, AccountFormLook::heightUnderHeader()), *titleView,
                 Rect(0, 0, width - 120, 44));
    navigationItem()->setTitleView(titleView);
}

void AreaListViewController::popViewController() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void AreaListViewController::chooseCity(const Value& city) {
    if (isTemp_) {
        loginByParams(city["k"]);
        return;
    }
    // Unlike chooseForOpener, a row tap reloads the list to show the new choice and pops after
    // kOpenerReturnDelay (0.1 s) rather than at once.
    AppUtils::sharedAppUtils().setChooseLocation(city["n"]);
    list_->reload();
    if (cityBlock_) cityBlock_(Value());
    after(kOpenerReturnDelay, bindWeak(this, &AreaListViewController::popViewController));
}

// The current-city row showing a located city.
void AreaListViewController::tapCurrentCity() {
    const AppUtils& utils = AppUtils::sharedAppUtils();
    if (!isTemp_) {
        chooseForOpener(utils.currenLocation());
        return;
    }
    // In guest mode the located name must match a city in the list model to yield a key. With no
    // match, kUnknownCityText is shown and no sign-in starts.
    const auto city = list_->model().cityNamed(utils.currenLocation().text());
    if (!city) {
        showAlert(kUnknownCityText);
        return;
    }
    loginByParams((*city)["k"]);
}

void AreaListViewController::chooseForOpener(const Value& name) {
    AppUtils::sharedAppUtils().setChooseLocation(name);
    if (cityBlock_) cityBlock_(Value());
    popViewController();
}

// --- Guest sign-in ---

void AreaListViewController::loginByParams(const Value& cityKey) {
    list_->searchBar()->resignFirstResponder();
    // The chain is made once and then reused, so a later tap can resume it after a failure.
    if (!chain_) chain_ = makeChain();
    // A tap while the chain is running is ignored, so two guest sign-ins never overlap.
    if (chain_->isRunning()) return;
    // The same city again goes on from the step that failed; another city starts over.
    if (chain_->failedStep() != LoginBootstrap::Step::None && cityKey == attemptCity_) {
        chain_->resume();
        return;
    }
    attemptCity_ = cityKey;
    // The chain's first call updates the user info with the city key and the guest flag "1". The
    // same key is also handed to start.
    chain_->start(ApiCall(ChildTwoViewController::kUpdateUserInfoFunction,
                          Value::dictionary({{"city", cityKey}, {RecordStore::kGuestFlag, "1"}})),
                  cityKey);
}

std::shared_ptr<LoginBootstrap> AreaListViewController::makeChain() {
    LoginBootstrap::Road road;
    // The HUD goes on the navigation controller's view when there is one; otherwise hudView stays
    // unset.
    if (auto navigation = navigationController()) road.hudView = navigation->view();
    road.showFailure = bindWeak(this, &AreaListViewController::showAlert);
    road.finished = bindWeak(this, &AreaListViewController::accessHome);
    road.baseUserInfoNoNetwork = ApiCall::kNoNetwork;
    return LoginBootstrap::make(std::move(road));
}

void AreaListViewController::accessHome() {
    // The pop is scheduled before the tab bar is entered, so the picker leaves the stack after
    // TabBarEntry::kReturnDelay while the tab bar is entered from it.
    after(TabBarEntry::kReturnDelay, bindWeak(this, &AreaListViewController::popViewController));
    TabBarEntry::enterAfterSignIn(shared_from_this());
}

void AreaListViewController::showAlert(const std::string& text) {
    std::make_shared<AlertView>("提示", text, "确定", std::vector<std::string>{})->show();
}
