#pragma once
// The exam-city list of the city screens, shown the same way wherever a city is chosen: its table
// (current city, hot-city grid, letters, index), its search bar, the location fix started when it is
// built and the reload on every fix's end. What a chosen city does is the screen's: the list only says
// which city was tapped and how.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/CityListModel.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

class CityListTable : public TableViewDataSource,
                      public TableViewDelegate,
                      public SearchBarDelegate,
                      public std::enable_shared_from_this<CityListTable> {
public:
    static constexpr const char* kSearchPlaceholder = "搜索城市";

    struct Actions {
        // A row of the letter sections or of a search result; the search bar has given up the keyboard.
        std::function<void(const Value& city)> cityRow;
        // A button of the hot-city grid.
        std::function<void(const Value& city)> hotCity;
        // The current-city row while it shows a located city.
        std::function<void()> locatedCity;
    };

    // `citys`: the common information's {allcity, hotcity}.
    static std::shared_ptr<CityListTable> make(const Value& citys, Actions actions);

    // The search bar of the title view and the table in `parent`; starts one location fix.
    void build(View& parent, const Rect& tableFrame, View& titleView, const Rect& searchFrame);

    void reload();

    const CityListModel& model() const { return model_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<SearchBar>& searchBar() const { return searchBar_; }

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitles(TableView&) override;
    int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int section) override;
    std::shared_ptr<View> viewForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView&) override;
    void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(SearchBar& bar) override;

private:
    CityListTable(const Value& citys, Actions actions);
    void buildSearchBar(View& titleView, const Rect& frame);
    void tapCurrentCity(TableView& table);
    void resignSearch();

    CityListModel model_;
    Actions actions_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SearchBar> searchBar_;
    ObserverToken updateCityObserver_;
};
