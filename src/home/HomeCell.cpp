#include "home/HomeCell.h"

#include "catalogue/PointRowLayout.h"

std::shared_ptr<HomeCell> HomeCell::cellWithTableView(TableView& table) {
    return dequeue<HomeCell>(table, kReuseIdentifier, [] { return std::make_shared<HomeCell>(); });
}

void HomeCell::setDataDic(Value chapter) {
    dataDic_ = std::move(chapter);
    const Value points = PointRowLayout::subjectPoints(percentArray_, userInfoDic_["subject"]);
    fill(dataDic_, PointRowLayout::statisticsOf(points, dataDic_["id"]));
}
