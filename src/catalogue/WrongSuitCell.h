#pragma once
// A wrong-question pool of a project: its title, its number of questions and a bar per state, side by side
// in the states' colours (RateBars).

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableView;
}

class WrongSuitCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "wrongsuitcell";
    static constexpr int kTitleTag = 5003;
    static constexpr int kCountTag = 5004;
    static constexpr int kFirstBarTag = 6001;

    static std::shared_ptr<WrongSuitCell> cellWithTableView(TableView& table);
    WrongSuitCell();

    // The pool record under a title `titleHeight` high, with its bars' frames, on a screen `width` wide.
    void fill(const Value& pool, double titleHeight, double width, const std::vector<Rect>& bars);

    std::string typeName() const override { return "WrongSuitCell"; }
};
