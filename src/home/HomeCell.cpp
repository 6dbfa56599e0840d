/*
 * Reuses or makes chapter rows; setDataDic looks up the chapter id's statistics in subjectPoints_,
 * so those must be set first.
 */
#include "home/HomeCell.h"

#include "catalogue/PointRowLayout.h"

std::shared_ptr<HomeCell> HomeCell::cellWithTableView(TableView& table) {
    return dequeue<HomeCell>(table, kReuseIdentifier, [] { return std::make_shared<HomeCell>(); });
}

void HomeCell::setDataDic(Value chapter) {
    dataDic_ = std::move(chapter);
    fill(dataDic_, PointRowLayout::statisticsOf(subjectPoints_, dataDic_["id"]));
}
