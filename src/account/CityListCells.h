#pragma once
// The views of the exam-city lists, built afresh for each row: the grey section header, the
// current-city row, the grid of hot-city buttons and a city row, marked as the list model says.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/CurrentCityRow.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableViewCell;
class View;
}  // namespace platform

class CityListCells {
public:
    static constexpr double kHeaderHeight = 30;

    static std::shared_ptr<View> header(double width, const std::string& title);
    static std::shared_ptr<TableViewCell> currentCity(const CurrentCityRow& row);
    // One button per hot city, three a row; `tapped` gets the city's list position.
    static std::shared_ptr<TableViewCell> hotGrid(double width, const std::vector<Value>& hot,
                                                  const std::function<void(std::size_t position)>& tapped);
    static std::shared_ptr<TableViewCell> city(const Value& city, const Value& chooseLocation,
                                               const Value& currenLocation, bool locationSuccess);
};
