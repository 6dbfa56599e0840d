#include "account/AreaListViewController.h"

#include "account/CityListCells.h"
#include "account/CurrentCityRow.h"
#include "account/LoginBootstrap.h"
#include "account/TabBarEntry.h"
#include "core/AppDelegate.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/UsingPlatform.h"

namespace {
constexpr double kNavigationHeight = 64;
constexpr double kFooterHeight = 0.01;
}  // namespace

AreaListViewController::AreaListViewController(const ScreenInputs& inputs)
    : isTemp_(inputs.values["isTemp"].boolValue()), cityBlock_(inputs.callback("cityBlock")) {}

void AreaListViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    setInteractivePopDisabled(true);
    buildNavigationBar();

    const double width = view()->bounds().size.width;
    auto self = std::static_pointer_cast<AreaListViewController>(shared_from_this());
    tableView_ = std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - kNavigationHeight));
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    view()->addSubview(tableView_);

    model_.emplace(AppUtils::sharedAppUtils().baseDic()["citys"]);
    tableView_->reloadData();

    if (auto delegate = AppDelegate::shared()) delegate->starLocation();
    std::weak_ptr<AreaListViewController> weak = self;
    updateCityObserver_ = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kUpdateCity, [weak](const Notification&) {
            if (auto screen = weak.lock()) screen->updateCity();
        });
}

void AreaListViewController::buildNavigationBar() {
    const ColorConfig& theme = ColorConfig::shared();
    if (auto navigation = navigationController()) {
        auto bar = navigation->navigationBar();
        bar->setTranslucent(false);
        bar->setTitleTextAttributes(std::nullopt, theme.fontcolor_1());
        if (auto colour = theme.bgcolor_1()) bar->setBackgroundImage(AppUtils::callImageWithColor(*colour));
        bar->setShadowImage(Image::named("showdownbg"));
    }
    std::weak_ptr<AreaListViewController> weak = std::static_pointer_cast<AreaListViewController>(shared_from_this());
    auto back = Button::create();
    back->setFrame(Rect(0, 0, 40, 44));
    back->setImage(Image::named("arrow_whrite"));
    back->setImageEdgeInsets(EdgeInsets{10, 0, 10, 27});
    back->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        if (auto screen = weak.lock()) screen->popViewController();
    });
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(back));

    const double width = view()->bounds().size.width;
    auto titleView = std::make_shared<View>(Rect(40, 20, width - 80, 44));
    searchBar_ = std::make_shared<SearchBar>(Rect(0, 0, width - 120, 44));
    searchBar_->setPlaceholder(kSearchPlaceholder);
    searchBar_->setTintColor(theme.bgcolor_2());
    searchBar_->setBackgroundImage(AppUtils::callImageWithColor(Color::clear()));
    searchBar_->setAutocorrectionType(AutocorrectionType::No);
    searchBar_->setAutocapitalizationType(AutocapitalizationType::None);
    searchBar_->setDelegate(weak);
    // A tap on the bar gives it the keyboard.
    std::weak_ptr<SearchBar> bar = searchBar_;
    searchBar_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([bar](TapGestureRecognizer&) {
        if (auto searchBar = bar.lock()) searchBar->becomeFirstResponder();
    }));
    titleView->addSubview(searchBar_);
    navigationItem()->setTitleView(titleView);
}

void AreaListViewController::updateCity() { tableView_->reloadData(); }

void AreaListViewController::popViewController() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// --- Table ---

int AreaListViewController::numberOfSections(TableView&) { return static_cast<int>(model_->tableSectionCount()); }

int AreaListViewController::numberOfRows(TableView&, int section) {
    return static_cast<int>(model_->rowCount(static_cast<std::size_t>(section)));
}

std::optional<double> AreaListViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    return model_->rowHeight(static_cast<std::size_t>(indexPath.section));
}

std::optional<double> AreaListViewController::heightForHeader(TableView&, int) { return CityListCells::kHeaderHeight; }

std::optional<double> AreaListViewController::heightForFooter(TableView&, int) { return kFooterHeight; }

std::shared_ptr<View> AreaListViewController::viewForHeader(TableView&, int section) {
    return CityListCells::header(view()->bounds().size.width, model_->headerTitle(static_cast<std::size_t>(section)));
}

std::vector<std::string> AreaListViewController::sectionIndexTitles(TableView&) { return model_->indexTitles(); }

int AreaListViewController::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
    return static_cast<int>(model_->tableSectionForIndex(static_cast<std::size_t>(index)).value_or(0));
}

std::shared_ptr<TableViewCell> AreaListViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    const AppUtils& utils = AppUtils::sharedAppUtils();
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section == 0) {
        return CityListCells::currentCity(CurrentCityRow::make(utils.currenLocation(), utils.locationFailed(),
                                                               utils.locationSuccess(), utils.chooseLocation()));
    }
    const CityListSection* shown = model_->section(section);
    if (shown && shown->kind == CityListSection::Kind::Hot) {
        std::weak_ptr<AreaListViewController> weak =
            std::static_pointer_cast<AreaListViewController>(shared_from_this());
        return CityListCells::hotGrid(view()->bounds().size.width, model_->hotCities(), [weak](std::size_t position) {
            if (auto screen = weak.lock()) screen->chooseCityAction(position);
        });
    }
    const Value city = model_->cityAt(section, static_cast<std::size_t>(indexPath.row)).value_or(Value());
    return CityListCells::city(city, utils.chooseLocation(), utils.currenLocation(), utils.locationSuccess());
}

void AreaListViewController::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section == 0) {
        tapCurrentCity();
        return;
    }
    const auto city = model_->cityAt(section, static_cast<std::size_t>(indexPath.row));
    if (!city) return;  // the hot-city grid outside its buttons
    searchBar_->resignFirstResponder();
    if (isTemp_) {
        loginByParams((*city)["k"]);
        return;
    }
    AppUtils::sharedAppUtils().setChooseLocation((*city)["n"]);
    tableView_->reloadData();
    if (cityBlock_) cityBlock_(Value());
    std::weak_ptr<AreaListViewController> weak = std::static_pointer_cast<AreaListViewController>(shared_from_this());
    RunLoop::main().after(kOpenerReturnDelay, [weak] {
        if (auto screen = weak.lock()) screen->popViewController();
    });
}

void AreaListViewController::tapCurrentCity() {
    AppUtils& utils = AppUtils::sharedAppUtils();
    const CurrentCityRow row =
        CurrentCityRow::make(utils.currenLocation(), utils.locationFailed(), utils.locationSuccess(), utils.chooseLocation());
    switch (row.state) {
    case CurrentCityRow::State::Locating: return;
    case CurrentCityRow::State::Failed:
        utils.setLocationFailed(CurrentCityRow::kLocatingText);
        tableView_->reloadSections({0}, TableViewRowAnimation::None);
        if (auto delegate = AppDelegate::shared()) delegate->starLocation();
        return;
    case CurrentCityRow::State::Located: break;
    }
    if (!isTemp_) {
        chooseForOpener(utils.currenLocation());
        return;
    }
    const auto city = model_->cityNamed(utils.currenLocation().text());
    if (!city) {
        showAlert(kUnknownCityText);
        return;
    }
    loginByParams((*city)["k"]);
}

void AreaListViewController::chooseCityAction(std::size_t position) {
    const auto city = model_->hotCityAt(position);
    if (!city) return;
    if (isTemp_) {
        loginByParams((*city)["k"]);
    } else {
        chooseForOpener((*city)["n"]);
    }
}

void AreaListViewController::chooseForOpener(const Value& name) {
    AppUtils::sharedAppUtils().setChooseLocation(name);
    if (cityBlock_) cityBlock_(Value());
    popViewController();
}

// --- Guest sign-in ---

void AreaListViewController::loginByParams(const Value& cityKey) {
    searchBar_->resignFirstResponder();
    if (!chain_) chain_ = makeChain();
    if (chain_->isRunning()) return;
    // The same city again goes on from the step that failed; another city starts over.
    if (chain_->failedStep() != LoginBootstrap::Step::None && cityKey == attemptCity_) {
        chain_->resume();
        return;
    }
    attemptCity_ = cityKey;
    chain_->start(ApiCall("update_userinfo", Value::dictionary({{"city", cityKey}, {"bool", "1"}})), cityKey);
}

std::shared_ptr<LoginBootstrap> AreaListViewController::makeChain() {
    std::weak_ptr<AreaListViewController> weak = std::static_pointer_cast<AreaListViewController>(shared_from_this());
    LoginBootstrap::Road road;
    if (auto navigation = navigationController()) road.hudView = navigation->view();
    road.showFailure = [weak](const std::string& text) {
        if (auto screen = weak.lock()) screen->showAlert(text);
    };
    road.finished = [weak] {
        if (auto screen = weak.lock()) screen->accessHome();
    };
    return LoginBootstrap::make(std::move(road));
}

void AreaListViewController::accessHome() {
    std::weak_ptr<AreaListViewController> weak = std::static_pointer_cast<AreaListViewController>(shared_from_this());
    TabBarEntry::enterAfterSignIn(shared_from_this(), [weak] {
        if (auto screen = weak.lock()) screen->popViewController();
    });
}

void AreaListViewController::showAlert(const std::string& text) {
    std::make_shared<AlertView>("提示", text, "确定", std::vector<std::string>{})->show();
}

// --- Search ---

void AreaListViewController::searchBarTextDidChange(SearchBar&, const std::string& text) {
    model_->search(text);
    tableView_->reloadData();
}

void AreaListViewController::searchBarSearchButtonClicked(SearchBar& bar) { bar.resignFirstResponder(); }

void AreaListViewController::scrollViewDidScroll(ScrollView&) {
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}
