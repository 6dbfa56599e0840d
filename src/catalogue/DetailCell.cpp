/*
 * Lays out a sub-point row, reading its statistics from the page entry given beforehand.
 */
#include "catalogue/DetailCell.h"

#include "catalogue/PointRowLayout.h"

std::shared_ptr<DetailCell> DetailCell::cellWithTableView(TableView& table) {
    return dequeue<DetailCell>(table, kReuseIdentifier, [] { return std::make_shared<DetailCell>(); });
}

// `setNeedotherData` must come first, since the statistics are read only here.
void DetailCell::setDataDic(Value point) {
    dataDic_ = std::move(point);
    // A statistics entry given as text counts as none.
    const Value list = needotherData_.isDictionary() ? needotherData_["points"] : Value();
    fill(dataDic_, PointRowLayout::statisticsOf(list, dataDic_["id"]));
}
