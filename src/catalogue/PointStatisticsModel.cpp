/*
 * Computes the statistics screen's figures from its Inputs. Header figures and ring progress come
 * from topData. Each row's rates come from the statistics entries of subject subKey in
 * percentArray, matched to the row's point in dataArray. Every method reads inputs_ afresh and
 * nothing is cached, so each row lookup repeats the subject search.
 */
#include "catalogue/PointStatisticsModel.h"

#include "catalogue/PointRowLayout.h"
#include "core/KeyedLookup.h"
#include "core/RateBars.h"
#include "platform/UsingPlatform.h"

// Both layouts centre the disc in its ring with a 5-point margin: a wide 70 ring holds a 60 disc
// and a narrow 50 ring holds a 40 one, which addRing relies on when it insets the disc by 5.
PointStatisticsModel::Ring PointStatisticsModel::ring(bool narrow) {
    // The disc sizes stand in a table of two, indexed by the screen's narrowness.
    static constexpr double kDiscs[2] = {60, 40};
    return narrow ? Ring{55, 50, kDiscs[1], 15, 9} : Ring{40, 70, kDiscs[0], 24, 13};
}

PointStatisticsModel::Inputs PointStatisticsModel::inputsFrom(const Value& values) {
    return Inputs{values["titleName"].serverText(), values["topData"], values["dataArray"], values["percentArray"],
                  values["subKey"].serverText()};
}

std::string PointStatisticsModel::figure(const char* key) const {
    const Value value = inputs_.topData[key];
    return value.isBlank() ? "0" : value.text();
}

// The ring takes a fraction, so a rate of 45 becomes 0.45.
double PointStatisticsModel::progress(const char* key) const { return RateBars::rateOf(inputs_.topData[key]) / 100; }

std::string PointStatisticsModel::practiseText() const {
    return "已练题" + figure("exe_c") + "\n建议练题" + figure("exe_s");
}

std::string PointStatisticsModel::consolidateText() const {
    return "巩固" + figure("wro_c") + "\n错题总数" + figure("wro_t");
}

Value PointStatisticsModel::subjectEntries() const {
    return KeyedLookup::byText(inputs_.percentArray, "k")[inputs_.subKey]["points"];
}

Value PointStatisticsModel::statistics(int row) const {
    return PointRowLayout::statisticsOf(subjectEntries(), point(row)["id"]);
}

std::string PointStatisticsModel::practiseRate(int row) const {
    const Value entry = statistics(row);
    return entry.isDictionary() ? entry["exe_r"].shownText() : kNoRate;
}

std::string PointStatisticsModel::wrongRate(int row) const {
    const Value entry = statistics(row);
    return entry.isDictionary() ? entry["wro_r"].shownText() : kNoRate;
}

std::optional<DetailPageModel::Inputs> PointStatisticsModel::pageInputs(int row) const {
    const Value record = point(row);
    if (!hasSubPoints(record)) return std::nullopt;
    DetailPageModel::Inputs inputs;
    inputs.dataArray = record["points"];
    // This entry is found by the id as sent, untrimmed, while statistics() trims it, so a padded
    // id can show rates on its row yet give the page no entry.
    inputs.needotherData = KeyedLookup::byText(subjectEntries(), "id")[record["id"].serverText()];
    return inputs;
}
