#pragma once
// A sub-point row of the knowledge-point page: finds its statistics in the page's own entry and hands its
// practise button to the page.

#include <memory>

#include "catalogue/PointRowCell.h"

class DetailCell : public PointRowCell {
public:
    static constexpr const char* kReuseIdentifier = "DetailCell";

    static std::shared_ptr<DetailCell> cellWithTableView(TableView& table);
    DetailCell() : PointRowCell(kReuseIdentifier) {}

    void setNeedotherData(Value statistics) { needotherData_ = std::move(statistics); }
    // The sub-point: lays the row out.
    void setDataDic(Value point);
    const Value& dataDic() const { return dataDic_; }

    std::string typeName() const override { return "DetailCell"; }

private:
    Value needotherData_;
    Value dataDic_;
};
