/*
 * Builds a knowledge-point page's inputs by matching the point's id against a statistics list and
 * a structure list, then derives every figure the page shows from those inputs. inputsFor is the
 * only place the inputs are assembled, and childInputs calls it again with the current entry's and
 * record's own `points` lists. Each nested level therefore searches only its parent's sub-lists.
 * The view reads the name, stars, percent, button details and rows from here and draws them.
 */
#include "catalogue/DetailPageModel.h"

#include <algorithm>
#include <cmath>

#include "core/KeyedLookup.h"
#include "catalogue/PointRowLayout.h"

DetailPageModel::Inputs DetailPageModel::inputsFor(const Value& point, const Value& statisticsList,
                                                   const Value& structureList) {
    Inputs inputs;
    inputs.fatherData = point;
    inputs.dataArray = point["points"];
    // The statistics entry is found through PointRowLayout, and the percent is copied only when it
    // exists, so a point without statistics keeps fatherPercent at 0.
    const Value statistics = PointRowLayout::statisticsOf(statisticsList, point["id"]);
    if (statistics.exists()) inputs.fatherPercent = statistics["tot_r"].intValue();
    // The id's server text is the key into a map built from each entry's "id" text, so ids sent in
    // different forms meet on their text.
    inputs.needotherData = KeyedLookup::byText(statisticsList, "id")[point["id"].serverText()];
    inputs.ltlDic = KeyedLookup::byText(structureList, "id")[point["id"].serverText()];
    return inputs;
}

DetailPageModel::DetailPageModel(Inputs inputs) : inputs_(std::move(inputs)) {}

std::string DetailPageModel::name() const { return inputs_.fatherData["n"].serverText(); }

long long DetailPageModel::starCount(double pageWidth) const {
    // Stars past the page's right edge cannot be seen, and a huge count from the service must not
    // build a view for each.
    const double firstStar = kFrequencyX + kFrequencyWidth;
    // Room left after the frequency label and one full star; each further star needs another
    // kStarStep. For a 320-wide page: 320 - 59 - 20 = 241, floor(241 / 27) + 1 = 9 stars, the last
    // ending at 59 + 8 * 27 + 20 = 295.
    const double room = pageWidth - firstStar - kStarSize;
    const long long fitting = room < 0 ? 0 : static_cast<long long>(std::floor(room / kStarStep)) + 1;
    // A kp of 12 on that page gives 9, and a negative kp gives 0.
    return std::clamp(inputs_.fatherData["kp"].intValue(), 0LL, fitting);
}

std::vector<std::string> DetailPageModel::practiseDetail() const {
    return {"练题量 : ", PointRowLayout::countText(inputs_.needotherData["exe_c"]),
            "        建议 : ", PointRowLayout::countText(inputs_.ltlDic["es"])};
}

long long DetailPageModel::pendingCount() const {
    const Value total = inputs_.needotherData["wro_t"];
    // Without a wrong total there is nothing pending; with wro_t 10 and a blank wro_c the count is
    // 10, and with wro_c 4 it is 6.
    if (total.isBlank()) return 0;
    const Value consolidated = inputs_.needotherData["wro_c"];
    return total.intValue() - (consolidated.isBlank() ? 0 : consolidated.intValue());
}

std::vector<std::string> DetailPageModel::wrongDetail() const {
    return {"待巩固 : ", std::to_string(pendingCount()),
            "        已巩固 : ", PointRowLayout::countText(inputs_.needotherData["wro_c"])};
}

bool DetailPageModel::canConsolidate() const {
    const Value total = inputs_.needotherData["wro_t"];
    // Needs a total and fewer consolidated than the total: wro_t 10 with wro_c 10 gives false.
    return !total.isBlank() && inputs_.needotherData["wro_c"].intValue() < total.intValue();
}

std::string DetailPageModel::sectionTitle() const { return inputs_.dataArray.isArray() ? "下级考点" : "无下级考点"; }

std::size_t DetailPageModel::rowCount() const { return inputs_.dataArray.isArray() ? inputs_.dataArray.count() : 0; }

Value DetailPageModel::rowPoint(std::size_t row) const { return inputs_.dataArray[row]; }

Value DetailPageModel::rowStatistics(std::size_t row) const {
    // A sub-point's statistics are sought only inside this point's own entry's `points`.
    return PointRowLayout::statisticsOf(inputs_.needotherData["points"], rowPoint(row)["id"]);
}

std::optional<DetailPageModel::Inputs> DetailPageModel::childInputs(std::size_t row) const {
    // Rows beyond the list, including every row when the sub-points are not an array, open
    // nothing.
    if (row >= rowCount()) return std::nullopt;
    return inputsFor(rowPoint(row), inputs_.needotherData["points"], inputs_.ltlDic["points"]);
}

double DetailPageModel::buttonsTop(double frequencyBottom) {
    // A frequency label ending at 150 puts the buttons at 170; one ending at 130 keeps them at
    // 160.
    return frequencyBottom >= 140 ? frequencyBottom + 20 : kButtonsTop;
}
