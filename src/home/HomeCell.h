#pragma once
// A chapter row of home: finds its statistics among the points of the user's subject in the progress
// list and hands its practise button to home.

#include <memory>

#include "catalogue/PointRowCell.h"

class HomeCell : public PointRowCell {
public:
    static constexpr const char* kReuseIdentifier = "HomeCell";

    static std::shared_ptr<HomeCell> cellWithTableView(TableView& table);
    HomeCell() : PointRowCell(kReuseIdentifier) {}

    // The progress list's points of the user's subject (PointRowLayout::subjectPoints).
    void setSubjectPoints(Value points) { subjectPoints_ = std::move(points); }
    // The chapter: lays the row out.
    void setDataDic(Value chapter);
    const Value& dataDic() const { return dataDic_; }

    std::string typeName() const override { return "HomeCell"; }

private:
    Value subjectPoints_;
    Value dataDic_;
};
