#include "account/ModifyCityVC.h"

#include "account/CurrentCityRow.h"
#include "core/AppDelegate.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kNavigationHeight = 64;
constexpr double kHotButtonWidth = 80;
constexpr double kHotButtonHeight = 34;

AppUtils& utils() { return AppUtils::sharedAppUtils(); }

CurrentCityRow currentRow() {
    return CurrentCityRow::make(utils().currenLocation(), utils().locationFailed(), utils().locationSuccess(),
                                utils().chooseLocation());
}

}  // namespace

ModifyCityVC::ModifyCityVC() : model_(AppUtils::sharedAppUtils().baseDic()["citys"]) {}
ModifyCityVC::~ModifyCityVC() = default;

void ModifyCityVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    const double width = view()->frame().width();
    const auto self = std::static_pointer_cast<ModifyCityVC>(shared_from_this());

    auto titleView = std::make_shared<View>(Rect(50, 20, width - 55, 44));
    titleView->setBackgroundColor(std::nullopt);
    searchBar_ = std::make_shared<SearchBar>(Rect(0, 0, width - 95, 44));
    searchBar_->setPlaceholder("搜索城市");
    searchBar_->setTintColor(ColorConfig::shared().bgcolor_2());
    searchBar_->setBackgroundImage(Image::withColor(Color::clear()));
    searchBar_->setAutocorrectionType(AutocorrectionType::No);
    searchBar_->setAutocapitalizationType(AutocapitalizationType::None);
    searchBar_->setDelegate(self);
    titleView->addSubview(searchBar_);
    navigationItem()->setTitleView(titleView);

    tableView_ = std::make_shared<TableView>(Rect(0, 0, width, Screen::main().bounds().height() - kNavigationHeight));
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    view()->addSubview(tableView_);

    std::weak_ptr<ModifyCityVC> weak = self;
    updateCityObserver_ = NotificationCenter::defaultCenter().addObserver(AppNotifications::kUpdateCity, [weak](const Notification&) {
        if (auto screen = weak.lock()) screen->tableView_->reloadData();
    });
    if (auto delegate = AppDelegate::shared()) delegate->starLocation();
}

void ModifyCityVC::saveCity(const Value& city) {
    if (!previousLocation_) previousLocation_ = utils().chooseLocation();
    utils().setChooseLocation(city["n"]);
    updateUserInfoWithDictionary(Value::dictionary({{"update_city", city["k"]}}));
}

void ModifyCityVC::selectedCity() {
    if (const std::optional<Value> city = model_.cityNamed(utils().currenLocation().text())) {
        saveCity(*city);
        return;
    }
    showErrorMessageWithString(kUnknownCity);
}

void ModifyCityVC::showErrorMessageWithString(const std::string& text) {
    // Whatever failed, the chosen city is the one the record still holds.
    if (previousLocation_) utils().setChooseLocation(*previousLocation_);
    previousLocation_.reset();
    ChildTwoViewController::showErrorMessageWithString(text);
}

void ModifyCityVC::showSuccessMessageWithString(const std::string& text) {
    previousLocation_.reset();
    ChildTwoViewController::showSuccessMessageWithString(text);
}

int ModifyCityVC::numberOfSections(TableView&) { return static_cast<int>(model_.tableSectionCount()); }

int ModifyCityVC::numberOfRows(TableView&, int section) { return static_cast<int>(model_.rowCount(section)); }

std::string ModifyCityVC::titleForHeader(TableView&, int section) { return model_.headerTitle(section); }

std::vector<std::string> ModifyCityVC::sectionIndexTitles(TableView&) { return model_.indexTitles(); }

int ModifyCityVC::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
    return static_cast<int>(model_.tableSectionForIndex(index).value_or(0));
}

std::optional<double> ModifyCityVC::heightForRow(TableView&, const IndexPath& indexPath) {
    return model_.rowHeight(indexPath.section);
}

std::shared_ptr<TableViewCell> ModifyCityVC::cellForRow(TableView&, const IndexPath& indexPath) {
    auto cell = std::make_shared<TableViewCell>();
    if (indexPath.section == 0) {
        const CurrentCityRow row = currentRow();
        cell->textLabel()->setText(row.fullText());
        if (row.checkmark) cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        return cell;
    }
    const CityListSection* section = model_.section(indexPath.section);
    if (section && section->kind == CityListSection::Kind::Hot) {
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->contentView()->addSubview(hotGrid());
        return cell;
    }
    if (const std::optional<Value> city = model_.cityAt(indexPath.section, indexPath.row)) {
        cell->textLabel()->setText((*city)["n"].text());
        const auto mark = CityListModel::markOf(*city, utils().chooseLocation(), utils().currenLocation(),
                                                utils().locationSuccess());
        if (mark == CityListModel::CityMark::Chosen) cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
    }
    return cell;
}

std::shared_ptr<View> ModifyCityVC::hotGrid() {
    const double width = view()->frame().width();
    const std::vector<Value>& hot = model_.hotCities();
    auto grid = std::make_shared<View>(Rect(0, 0, width, CityListModel::hotGridHeight(hot.size())));
    grid->setBackgroundColor(std::nullopt);
    const double gap = (width - 30 - CityListModel::kHotColumns * kHotButtonWidth) / (CityListModel::kHotColumns + 1);
    std::weak_ptr<ModifyCityVC> weak = std::static_pointer_cast<ModifyCityVC>(shared_from_this());
    for (std::size_t i = 0; i < hot.size(); ++i) {
        const double column = static_cast<double>(i % CityListModel::kHotColumns);
        const std::size_t rowIndex = i / CityListModel::kHotColumns;
        const double row = static_cast<double>(rowIndex);
        auto button = std::make_shared<Button>(
            Rect(gap + column * (kHotButtonWidth + gap), 10 + row * CityListModel::kRowHeight, kHotButtonWidth, kHotButtonHeight));
        button->setTag(static_cast<int>(i));
        button->setTitle(hot[i]["n"].text());
        button->setTitleColor(Color::darkGray());
        button->setBorderWidth(0.5);
        button->setBorderColor(Color::lightGray());
        button->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
            auto self = weak.lock();
            if (!self) return;
            if (auto city = self->model_.hotCityAt(static_cast<std::size_t>(control->tag()))) self->saveCity(*city);
        });
        grid->addSubview(button);
    }
    return grid;
}

void ModifyCityVC::didSelectRow(TableView& tableView, const IndexPath& indexPath) {
    if (indexPath.section == 0) {
        switch (currentRow().state) {
            case CurrentCityRow::State::Located:
                if (!previousLocation_) previousLocation_ = utils().chooseLocation();
                utils().setChooseLocation(utils().currenLocation());
                selectedCity();
                break;
            case CurrentCityRow::State::Failed:
                utils().setLocationFailed(Value(CurrentCityRow::kLocatingText));
                tableView.reloadSections({0}, TableViewRowAnimation::None);
                if (auto delegate = AppDelegate::shared()) delegate->starLocation();
                break;
            case CurrentCityRow::State::Locating:
                break;
        }
    } else if (const std::optional<Value> city = model_.cityAt(indexPath.section, indexPath.row)) {
        searchBar_->resignFirstResponder();
        saveCity(*city);
    }
    tableView.deselectRow(indexPath, true);
}

void ModifyCityVC::searchBarTextDidChange(SearchBar&, const std::string& text) {
    model_.search(text);
    tableView_->reloadData();
}
