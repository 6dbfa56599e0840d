#pragma once
// The exam-city change of the personal centre: the city list (current city, hot-city grid, letters,
// index, search in the title view) on the shared CityListModel; a chosen city is saved at once through
// the shared user-record update with {update_city}, which reloads the city's exam structure. A save that
// fails or is refused puts the earlier chosen city back.

#include <memory>
#include <optional>

#include "account/CityListModel.h"
#include "core/ChildTwoViewController.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class SearchBar;
class TableView;
}  // namespace platform

class ModifyCityVC : public ChildTwoViewController,
                     public TableViewDataSource,
                     public TableViewDelegate,
                     public SearchBarDelegate {
public:
    static constexpr const char* kUnknownCity = "暂无该城市考讯,请重新选择";

    ModifyCityVC();
    ~ModifyCityVC() override;

    void viewDidLoad() override;

    // Saves the city {n, k}: chosen now, put back if the save fails.
    void saveCity(const Value& city);
    // Saves the located city, when the list knows it.
    void selectedCity();

    void showErrorMessageWithString(const std::string& text) override;
    void showSuccessMessageWithString(const std::string& text) override;

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;
    std::string titleForHeader(TableView&, int section) override;
    std::vector<std::string> sectionIndexTitles(TableView&) override;
    int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    void didSelectRow(TableView& tableView, const IndexPath& indexPath) override;
    void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    std::string typeName() const override { return "ModifyCityVC"; }

private:
    std::shared_ptr<View> hotGrid();

    CityListModel model_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SearchBar> searchBar_;
    ObserverToken updateCityObserver_;
    // The chosen city before the save under way.
    std::optional<Value> previousLocation_;
};
