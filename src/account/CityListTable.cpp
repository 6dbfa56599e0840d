/*
 * Serves the city table, its section index and its search bar from a CityListModel, and turns taps
 * into calls to the screen's Actions. Because build and cellForRow use weak_from_this, the object
 * must be owned by the shared_ptr that make returns before build runs. build creates the search
 * bar and table, subscribes reloads to kUpdateCity and starts one location fix. Search edits
 * re-filter the model and reload. Section 0 is always rebuilt from the current location state in
 * AppUtils.
 */
#include "account/CityListTable.h"

#include "account/CityListCells.h"
#include "account/CurrentCityRow.h"
#include "core/AppDelegate.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/Theme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kFooterHeight = 0.01;

// Read afresh on each call, so a reload shows the latest located, failed or chosen city.
CurrentCityRow currentRow() {
    const AppUtils& utils = AppUtils::sharedAppUtils();
    return CurrentCityRow::make(utils.currenLocation(), utils.locationFailed(), utils.locationSuccess(),
                                utils.chooseLocation());
}

}  // namespace

std::shared_ptr<CityListTable> CityListTable::make(const Value& citys, Actions actions) {
    // Uses `new` because the constructor is private and std::make_shared cannot reach it.
    return std::shared_ptr<CityListTable>(new CityListTable(citys, std::move(actions)));
}

CityListTable::CityListTable(const Value& citys, Actions actions) : model_(citys), actions_(std::move(actions)) {}

void CityListTable::build(View& parent, const Rect& tableFrame, View& titleView, const Rect& searchFrame) {
    buildSearchBar(titleView, searchFrame);
    tableView_ = std::make_shared<TableView>(tableFrame);
    // The table keeps only weak references to the list, so it never keeps the list alive. These
    // weak pointers are empty unless a shared_ptr already owns this object.
    tableView_->setDataSource(weak_from_this());
    tableView_->setDelegate(weak_from_this());
    tableView_->setTableFooterView(std::make_shared<View>());
    parent.addSubview(tableView_);
    tableView_->reloadData();

    // The token is kept in updateCityObserver_. Every kUpdateCity post reloads the whole table,
    // including the current-city row.
    updateCityObserver_ = NotificationCenter::defaultCenter().addObserver(AppNotifications::kUpdateCity,
                                                                          bindWeak(this, &CityListTable::reload));
    // Starts a location fix only when an app delegate is available. Its result reaches the table
    // through the kUpdateCity reload.
    if (auto delegate = AppDelegate::shared()) delegate->starLocation();
}

void CityListTable::buildSearchBar(View& titleView, const Rect& frame) {
    searchBar_ = std::make_shared<SearchBar>(frame);
    searchBar_->setPlaceholder(kSearchPlaceholder);
    searchBar_->setTintColor(Theme::colourIfSet(Theme::bgcolor_2));
    searchBar_->setBackgroundImage(Image::withColor(Color::clear()));
    searchBar_->setAutocorrectionType(AutocorrectionType::No);
    searchBar_->setAutocapitalizationType(AutocapitalizationType::None);
    searchBar_->setDelegate(weak_from_this());
    // A tap on the bar gives it the keyboard.
    std::weak_ptr<SearchBar> bar = searchBar_;
    // Captures the bar weakly so the bar's own recognizer does not keep the bar alive.
    searchBar_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([bar](TapGestureRecognizer&) {
        if (auto searchBar = bar.lock()) searchBar->becomeFirstResponder();
    }));
    titleView.addSubview(searchBar_);
}

void CityListTable::reload() {
    if (tableView_) tableView_->reloadData();
}

void CityListTable::resignSearch() {
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

// --- Table ---

int CityListTable::numberOfSections(TableView&) { return static_cast<int>(model_.tableSectionCount()); }

int CityListTable::numberOfRows(TableView&, int section) {
    return static_cast<int>(model_.rowCount(static_cast<std::size_t>(section)));
}

std::optional<double> CityListTable::heightForRow(TableView&, const IndexPath& indexPath) {
    return model_.rowHeight(static_cast<std::size_t>(indexPath.section));
}

std::optional<double> CityListTable::heightForHeader(TableView&, int) { return CityListCells::kHeaderHeight; }

std::optional<double> CityListTable::heightForFooter(TableView&, int) { return kFooterHeight; }

std::shared_ptr<View> CityListTable::viewForHeader(TableView& table, int section) {
    return CityListCells::header(table.bounds().size.width, model_.headerTitle(static_cast<std::size_t>(section)));
}

std::vector<std::string> CityListTable::sectionIndexTitles(TableView&) { return model_.indexTitles(); }

int CityListTable::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
    // An index position with no matching section falls back to table section 0.
    return static_cast<int>(model_.tableSectionForIndex(static_cast<std::size_t>(index)).value_or(0));
}

std::shared_ptr<TableViewCell> CityListTable::cellForRow(TableView& table, const IndexPath& indexPath) {
    const AppUtils& utils = AppUtils::sharedAppUtils();
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section == 0) return CityListCells::currentCity(currentRow());
    const CityListSection* shown = model_.section(section);
    if (shown && shown->kind == CityListSection::Kind::Hot) {
        std::weak_ptr<CityListTable> weak = weak_from_this();
        // The callback holds the list weakly and looks the city up by position when the button is
        // tapped. It does nothing once the list is gone or the position is out of range.
        return CityListCells::hotGrid(table.bounds().size.width, model_.hotCities(), [weak](std::size_t position) {
            auto list = weak.lock();
            if (!list) return;
            const std::optional<Value> city = list->model_.hotCityAt(position);
            if (city && list->actions_.hotCity) list->actions_.hotCity(*city);
        });
    }
    // A row with no city gets an empty Value, which draws an empty row marked Plain.
    const Value city = model_.cityAt(section, static_cast<std::size_t>(indexPath.row)).value_or(Value());
    return CityListCells::city(city, utils.chooseLocation(), utils.currenLocation(), utils.locationSuccess());
}

void CityListTable::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // Deselecting first means the row never stays highlighted, even when nothing else happens.
    table.deselectRow(indexPath, true);
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section == 0) {
        tapCurrentCity(table);
        return;
    }
    const std::optional<Value> city = model_.cityAt(section, static_cast<std::size_t>(indexPath.row));
    // Also covers rows whose section or index is out of range.
    if (!city) return;  // the hot-city grid outside its buttons
    // Gives up the keyboard before cityRow runs, as Actions promises.
    if (searchBar_) searchBar_->resignFirstResponder();
    if (actions_.cityRow) actions_.cityRow(*city);
}

void CityListTable::tapCurrentCity(TableView& table) {
    // Taps while a fix is running are ignored. A failed fix is retried. A located city goes to the
    // screen.
    switch (currentRow().state) {
    case CurrentCityRow::State::Locating: return;
    case CurrentCityRow::State::Failed:
        // Stores the locating text as the failure text. Only section 0 is then reloaded, so the
        // row is rebuilt from the new state before the next fix starts.
        AppUtils::sharedAppUtils().setLocationFailed(CurrentCityRow::kLocatingText);
        table.reloadSections({0}, TableViewRowAnimation::None);
        if (auto delegate = AppDelegate::shared()) delegate->starLocation();
        return;
    case CurrentCityRow::State::Located:
        if (actions_.locatedCity) actions_.locatedCity();
        return;
    }
}

// --- Search ---

void CityListTable::searchBarTextDidChange(SearchBar&, const std::string& text) {
    // Every edit re-filters the model and reloads the table. Clearing the text brings back the
    // full lists.
    model_.search(text);
    reload();
}

void CityListTable::searchBarSearchButtonClicked(SearchBar& bar) { bar.resignFirstResponder(); }

// Scrolling hides the keyboard, but only when the search bar has it.
void CityListTable::scrollViewDidScroll(ScrollView&) { resignSearch(); }
