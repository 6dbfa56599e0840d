#pragma once
// The exam-city picker: the located city, the hot cities and the cities by letter, with an index and a
// search bar in the navigation bar. In guest mode (`isTemp`) a chosen city signs the device in as a
// guest through the sign-in chain, its failures shown as alerts; otherwise the chosen city's name
// becomes the shared chosen city, the opener's `cityBlock` runs and the picker goes back.

#include <memory>
#include <optional>
#include <string>

#include "account/CityListModel.h"
#include "core/ScreenInputs.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class LoginBootstrap;
namespace platform {
class SearchBar;
class TableView;
}  // namespace platform

class AreaListViewController : public ViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public SearchBarDelegate {
public:
    static constexpr const char* kUnknownCityText = "暂无该城市备考信息，请选择其他城市";
    static constexpr const char* kSearchPlaceholder = "搜索城市";
    // How long after a city row is tapped the picker goes back to its opener.
    static constexpr double kOpenerReturnDelay = 0.1;

    explicit AreaListViewController(const ScreenInputs& inputs = ScreenInputs());

    void viewDidLoad() override;

    void updateCity();
    void chooseCityAction(std::size_t position);
    // Guest sign-in with the city's key.
    void loginByParams(const Value& cityKey);
    void popViewController();

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitles(TableView&) override;
    int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int section) override;
    std::shared_ptr<View> viewForHeader(TableView&, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView&) override;
    void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(SearchBar& bar) override;

    bool isTemp() const { return isTemp_; }
    const CityListModel& model() const { return *model_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

    std::string typeName() const override { return "AreaListViewController"; }

private:
    void buildNavigationBar();
    void tapCurrentCity();
    // Opener mode: the city becomes the chosen one and the opener hears of it.
    void chooseForOpener(const Value& name);
    void showAlert(const std::string& text);
    std::shared_ptr<LoginBootstrap> makeChain();
    void accessHome();

    bool isTemp_ = false;
    ScreenInputs::Callback cityBlock_;
    std::optional<CityListModel> model_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SearchBar> searchBar_;
    std::shared_ptr<LoginBootstrap> chain_;
    Value attemptCity_;  // the key of the last guest sign-in attempt
    ObserverToken updateCityObserver_;
};
