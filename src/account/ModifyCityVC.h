#pragma once
// The exam-city change of the personal centre: the city list of the exam-city picker; a chosen city is
// saved at once through the shared user-record update with {update_city}, which reloads the city's exam
// structure. A save that fails or is refused puts the earlier chosen city back.

#include <memory>
#include <optional>

#include "account/CityListTable.h"
#include "core/ChildTwoViewController.h"

class ModifyCityVC : public ChildTwoViewController {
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

    const std::shared_ptr<TableView>& tableView() const { return list_->tableView(); }
    std::string typeName() const override { return "ModifyCityVC"; }

private:
    // The chosen city changes now; the one it replaces is kept until the save ends.
    void choose(const Value& name);

    std::shared_ptr<CityListTable> list_;
    // The chosen city before the save under way.
    std::optional<Value> previousLocation_;
};
