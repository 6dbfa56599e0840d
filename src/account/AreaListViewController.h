#pragma once
// The exam-city picker: the located city, the hot cities and the cities by letter, with an index and a
// search bar in the navigation bar. In guest mode (`isTemp`) a chosen city signs the device in as a
// guest through the sign-in chain, its failures shown as alerts; otherwise the chosen city's name
// becomes the shared chosen city, the opener's `cityBlock` runs and the picker goes back.

#include <memory>
#include <optional>
#include <string>

#include "account/CityListTable.h"
#include "core/ScreenInputs.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class LoginBootstrap;

class AreaListViewController : public ViewController {
public:
    static constexpr const char* kUnknownCityText = "暂无该城市备考信息，请选择其他城市";
    static constexpr const char* kSearchPlaceholder = CityListTable::kSearchPlaceholder;
    // How long after a city row is tapped the picker goes back to its opener.
    static constexpr double kOpenerReturnDelay = 0.1;

    explicit AreaListViewController(const ScreenInputs& inputs = ScreenInputs());

    void viewDidLoad() override;

    // Guest sign-in with the city's key.
    void loginByParams(const Value& cityKey);
    void popViewController();

    bool isTemp() const { return isTemp_; }
    const CityListModel& model() const { return list_->model(); }
    const std::shared_ptr<TableView>& tableView() const { return list_->tableView(); }

    std::string typeName() const override { return "AreaListViewController"; }

private:
    void buildNavigationBar();
    void buildList();
    void tapCurrentCity();
    void chooseCity(const Value& city);
    // Opener mode: the city becomes the chosen one and the opener hears of it.
    void chooseForOpener(const Value& name);
    void showAlert(const std::string& text);
    std::shared_ptr<LoginBootstrap> makeChain();
    void accessHome();

    bool isTemp_ = false;
    ScreenInputs::Callback cityBlock_;
    std::shared_ptr<CityListTable> list_;
    std::shared_ptr<LoginBootstrap> chain_;
    Value attemptCity_;  // the key of the last guest sign-in attempt
};
