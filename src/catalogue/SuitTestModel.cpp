/*
 * Holds a question-suite project's state between replies. apply stores a get_adv_project_info
 * reply's suites and wrong-question pools, reset clears them, and selectTab picks which of the two
 * the table lists. The table methods, suite rows, summary widths, pool bars and start parameters
 * all read these stored values, so they reflect the last reply applied.
 */
#include "catalogue/SuitTestModel.h"

#include <limits>

#include "catalogue/ExerciseOption.h"
#include "catalogue/PointRowLayout.h"
#include "core/RateBars.h"
#include "core/Theme.h"
#include "core/WholeNumber.h"
#include "practice/FrameModel.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kSuiteRowExtra = 52;
constexpr double kPoolRowExtra = 47;
constexpr double kPoolGap = 8;
constexpr double kNoHeight = 0.01;
constexpr double kFooterExtra = 30;
constexpr double kSummaryRoomLess = 214;
constexpr double kPoolBarsLess = 115;
constexpr double kPoolBarsLeft = 15;
constexpr double kPoolBarsBelowTitle = 28;
constexpr double kPoolBarHeight = 3;
constexpr double kPoolBarGap = 2;

}  // namespace

// The type sent for a state is its tag / 1000 - 1.
const std::array<SuitTestModel::State, 3> SuitTestModel::kStates = {{
    {"待消灭", "wro_t", "wro_tr", 3000, Theme::color_101, Theme::color_101_1, "暂无待消灭错题"},
    {"将消灭", "wro_k", "wro_kr", 2000, Theme::color_102, Theme::color_102_1, "暂无将消灭错题"},
    {"已消灭", "wro_c", "wro_cr", 1000, Theme::color_103, Theme::color_103_1, "暂无已消灭错题"},
}};

SuitTestModel::SuitTestModel(Value project) : dataDic_(std::move(project)) {}

std::string SuitTestModel::projectId() const { return dataDic_["id"].shownText(); }

Value SuitTestModel::requestParams() const { return Value::dictionary({{"pid", projectId()}}); }

SuitTestModel::Reply SuitTestModel::apply(const Value& data) {
    // Any reply marks the project loaded, even an empty one, so shownTabIsEmpty can then report an
    // empty tab.
    loadSuccess_ = true;
    Reply reply;
    // A missing or empty reply leaves any suites and pools already stored in place.
    if (!data.isDictionary() || data.count() == 0) {
        reply.noData = true;
        return reply;
    }
    dataSource_ = data;
    reply.practised = wholeNumber(data["exe_num"]) + " 道";
    const bool expires = !data["expiry"].isBlank();
    reply.expiryCaption = expires ? "有效期 :" : "";
    reply.expiry = expires ? data["expiry"].shownText() : "";
    // With an empty suit_list, the header figures are still filled in and noData is set, but
    // suitArray_ keeps what it held; a non-dictionary wrong_list likewise keeps the previous
    // pools.
    if (data["suit_list"].count() == 0) reply.noData = true;
    else suitArray_ = data["suit_list"];
    if (data["wrong_list"].isDictionary()) wrongDic_ = data["wrong_list"];
    return reply;
}

void SuitTestModel::reset() {
    dataSource_ = Value::dictionary();
    suitArray_ = Value();
    wrongDic_ = Value();
    loadSuccess_ = false;
}

bool SuitTestModel::selectTab(int index) {
    // Any index other than Pools shows the suites, so 5 selects Suites.
    currenIndex_ = index == Pools ? Pools : Suites;
    return shownTabIsEmpty();
}

bool SuitTestModel::shownTabIsEmpty() const {
    // Before a reply, or after reset, nothing is known, so no tab is reported empty.
    if (!loadSuccess_) return false;
    return currenIndex_ == Pools ? !wrongDic_.isDictionary() : !hasSuites();
}

int SuitTestModel::numberOfSections() const {
    if (currenIndex_ == Suites) return 1;
    if (!wrongDic_.isDictionary()) return 0;
    // Section 0 is the summary, then one section per pool: three pools make four sections, and
    // without a wrong_list there are none.
    return 1 + static_cast<int>(wrongDic_["wrongs"].count());
}

int SuitTestModel::numberOfRows(int section) const {
    if (currenIndex_ == Suites) return section == 0 ? static_cast<int>(suitArray_.count()) : 0;
    return section >= 0 && section < numberOfSections() ? 1 : 0;
}

double SuitTestModel::titleHeight(const Value& title, double width, const TextMeasurer& measurer) {
    // With the largest double as the height limit, the measured height is not capped.
    return FrameModel::getSizeWithString(title, width, std::numeric_limits<double>::max(), kTitleFontSize, measurer)
        .height();
}

double SuitTestModel::rowHeight(int section, int row, double width, const TextMeasurer& measurer) const {
    if (currenIndex_ == Suites)
        return titleHeight(suitArray_[row]["title"], suiteTitleWidth(width), measurer) + kSuiteRowExtra;
    // In the pools tab the summary row has a fixed height; a pool row's height is its title's
    // height at width − 50, plus 47.
    if (section == 0) return kSummaryHeight;
    return titleHeight(pool(section)["title"], poolTitleWidth(width), measurer) + kPoolRowExtra;
}

double SuitTestModel::headerHeight(int section) const {
    // Only pool sections after the summary get an 8-point gap; every other header is 0.01 high.
    return currenIndex_ == Pools && section > 0 ? kPoolGap : kNoHeight;
}

double SuitTestModel::footerHeight(int section, double footerTextHeight) const {
    return hasFooter(section) ? footerTextHeight + kFooterExtra : kNoHeight;
}

SuitTestModel::SuiteRow SuitTestModel::suiteRow(int row) const {
    using Figure = PointRowLayout::Figure;
    const Value suite = suitArray_[row];
    const Value practised = suite["exe_r"];
    const Value wrong = suite["wro_r"];
    // The practised figure always gets a "%". A blank wrong rate shows "--" with no "%", otherwise
    // its text plus "%".
    return SuiteRow{suite["title"].serverText(), wholeNumber(practised) + "%",
                    PointRowLayout::bandColour(Figure::SuitePractised, practised),
                    wrong.isBlank() ? "--" : wrong.text() + "%", PointRowLayout::bandColour(Figure::WrongRate, wrong)};
}

namespace {

// The states' rates of a record, in the states' order.
std::vector<double> stateRates(const Value& record) {
    std::vector<double> rates;
    rates.reserve(SuitTestModel::kStates.size());
    for (const SuitTestModel::State& state : SuitTestModel::kStates)
        rates.push_back(RateBars::rateOf(record[state.rateKey]));
    return rates;
}

}  // namespace

std::vector<std::string> SuitTestModel::summaryCounts() const {
    std::vector<std::string> counts;
    counts.reserve(kStates.size());
    for (const State& state : kStates) counts.push_back(wholeNumber(wrongDic_[state.countKey]));
    return counts;
}

std::vector<double> SuitTestModel::summaryWidths(double width) const {
    std::vector<double> widths;
    widths.reserve(kStates.size());
    for (double rate : RateBars::drawnRates(stateRates(wrongDic_), RateBars::Limit::Whole))
        widths.push_back(RateBars::width(rate, width - kSummaryRoomLess) + kButtonLeast);
    return widths;
}

// Section 1 is the first pool; section 0, the summary, has no pool record.
Value SuitTestModel::pool(int section) const { return section >= 1 ? wrongDic_["wrongs"][section - 1] : Value(); }

std::vector<Rect> SuitTestModel::poolBars(int section, double width, double titleHeight) const {
    // The bars start 15 from the left and 28 below the title, 3 high with 2 between them, on a
    // track 115 narrower than the width: 260 at 375.
    return RateBars::frames(Point{kPoolBarsLeft, titleHeight + kPoolBarsBelowTitle}, width - kPoolBarsLess,
                            kPoolBarHeight, stateRates(pool(section)), kPoolBarGap);
}

std::optional<Value> SuitTestModel::suiteStart(int row) const {
    const Value suite = suitArray_[row];
    // A row whose record is not a dictionary starts nothing.
    if (!suite.isDictionary()) return std::nullopt;
    return Value::dictionary({{"exercises_type", "qtlx"}, {"exercises_option", exerciseOption(suite["id"])}});
}

std::optional<Value> SuitTestModel::poolStart(int section) const {
    const Value record = pool(section);
    if (!record.isDictionary()) return std::nullopt;
    return Value::dictionary(
        {{"exercises_type", "ctgg_ap"}, {"apid", projectId()}, {"exercises_option", exerciseOption(record["id"])}});
}

SuitTestModel::StateStart SuitTestModel::stateStart(int tag) const {
    for (const State& state : kStates) {
        if (state.tag != tag) continue;
        // A state with no questions returns only its own text; otherwise tag 3000 sends type "2",
        // 2000 sends "1" and 1000 sends "0".
        if (wrongDic_[state.countKey].intValue() <= 0) return {std::nullopt, state.nothingText};
        return {Value::dictionary(
                    {{"type", std::to_string(tag / 1000 - 1)}, {"apid", projectId()}, {"exercises_type", "ctgg_ap"}}),
                ""};
    }
    // A tag matching no state gives no parameters and an empty text.
    return {};
}
