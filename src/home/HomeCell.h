#pragma once
// A chapter row of home: finds its statistics in the progress list under the user's subject and hands
// its practise button to home.

#include <memory>

#include "catalogue/PointRowCell.h"

class HomeCell : public PointRowCell {
public:
    static constexpr const char* kReuseIdentifier = "HomeCell";

    static std::shared_ptr<HomeCell> cellWithTableView(TableView& table);
    HomeCell() : PointRowCell(kReuseIdentifier) {}

    void setUserInfoDic(Value userInfo) { userInfoDic_ = std::move(userInfo); }
    void setPercentArray(Value progress) { percentArray_ = std::move(progress); }
    // The chapter: lays the row out.
    void setDataDic(Value chapter);
    const Value& dataDic() const { return dataDic_; }

    std::string typeName() const override { return "HomeCell"; }

private:
    Value userInfoDic_;
    Value percentArray_;
    Value dataDic_;
};
