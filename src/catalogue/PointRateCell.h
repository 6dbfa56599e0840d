#pragma once
// A knowledge point on the point statistics screen: its name, and at the right its practice rate
// ("练题量") and its wrong questions' consolidation rate ("错题巩固"), each " -- " without statistics.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableView;
}

class PointRateCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "dcell";
    static constexpr int kNameTag = 1;
    static constexpr int kPractiseRateTag = 23;
    static constexpr int kWrongRateTag = 33;

    // A reusable row of the table, or a new one laid out for a screen `width` wide.
    static std::shared_ptr<PointRateCell> cellWithTableView(TableView& table, double width);
    explicit PointRateCell(double width);

    void fill(const std::string& name, const std::string& practiseRate, const std::string& wrongRate, bool subPoints,
              double width);

    std::string typeName() const override { return "PointRateCell"; }
};
