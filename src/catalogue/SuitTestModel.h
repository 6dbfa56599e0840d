#pragma once
// What the question-suite project screen shows and sends, kept apart from its views: the project's last
// figures (get_adv_project_info), the tab shown, the table's sections, rows and heights, the texts and
// colours of a suite row, the wrong-question summary's buttons and the pools' bars, and the parameters of
// each practice start. A pure computation; the screen asks it and draws.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ThemeColour.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class SuitTestModel {
public:
    enum Tab { Suites = 0, Pools = 1 };

    // A state of a wrong question as the summary row shows it, sends it and colours it.
    struct State {
        const char* name;
        const char* countKey;
        const char* rateKey;
        int tag;
        ThemeColour fill;
        ThemeColour border;
        const char* nothingText;
    };
    static const std::array<State, 3> kStates;

    static constexpr const char* kNoData = "暂无数据";
    static constexpr const char* kInfoFunction = "get_adv_project_info";
    static constexpr double kHeaderHeight = 200;  // the project header and the segment below it
    static constexpr double kSegmentTop = 155;
    static constexpr double kSegmentWidth = 200;
    static constexpr double kSegmentHeight = 30;
    static constexpr double kSummaryHeight = 120;
    static constexpr double kButtonLeast = 60;
    static constexpr double kTitleFontSize = 15;

    explicit SuitTestModel(Value project);

    const Value& dataDic() const { return dataDic_; }
    const Value& dataSource() const { return dataSource_; }
    const Value& suitArray() const { return suitArray_; }
    const Value& wrongDic() const { return wrongDic_; }
    bool loadSuccess() const { return loadSuccess_; }
    int currenIndex() const { return currenIndex_; }
    bool hasSuites() const { return suitArray_.count() > 0; }

    Value requestParams() const;
    // The request shows its indicator only while no suite is shown.
    bool showsIndicator() const { return !hasSuites(); }

    // What a reply with status true changes besides the model.
    struct Reply {
        bool noData = false;                       // the load view shows "暂无数据"
        std::optional<std::string> practised;      // the header's practised count, "12 道"
        std::optional<std::string> expiryCaption;  // "有效期 :" or ""
        std::optional<std::string> expiry;
    };
    Reply apply(const Value& data);
    // A lost connection shows the no-network view only while no suite is shown.
    bool failureShowsNoNetwork() const { return !hasSuites(); }
    // "updatesub": everything the project said goes, and it is asked again.
    void reset();

    // Switching tabs: whether the tab now shown is known to have nothing.
    bool selectTab(int index);
    bool shownTabIsEmpty() const;

    int numberOfSections() const;
    int numberOfRows(int section) const;
    double rowHeight(int section, int row, double width, const TextMeasurer& measurer) const;
    double headerHeight(int section) const;
    // The footer under the suites (the footer text's measured height plus 30), else none.
    bool hasFooter(int section) const { return currenIndex_ == Suites && section == 0 && hasSuites(); }
    double footerHeight(int section, double footerTextHeight) const;

    // A suite row: its title, and the practised and wrong figures with the theme slots of their bands.
    struct SuiteRow {
        std::string title;
        std::string practised;
        ThemeColour practisedColour;
        std::string wrong;
        ThemeColour wrongColour;
        bool operator==(const SuiteRow&) const = default;
    };
    SuiteRow suiteRow(int row) const;

    // The summary's three counts and button widths (in the states' order) on a screen `width` wide.
    std::vector<std::string> summaryCounts() const;
    std::vector<double> summaryWidths(double width) const;
    // A pool (section 1 and below): its record, and its bars under a title `titleHeight` high.
    Value pool(int section) const;
    std::vector<Rect> poolBars(int section, double width, double titleHeight) const;
    // A title's height in the rows' font at `width`.
    static double titleHeight(const Value& title, double width, const TextMeasurer& measurer);
    static double suiteTitleWidth(double width) { return width - 53; }
    static double poolTitleWidth(double width) { return width - 50; }

    // The practice starts: a suite row, a pool row, a state button (by its tag). A state without questions
    // sends nothing and shows its own text.
    std::optional<Value> suiteStart(int row) const;
    std::optional<Value> poolStart(int section) const;
    struct StateStart {
        std::optional<Value> params;
        std::string nothingText;
    };
    StateStart stateStart(int tag) const;

    // The segment sits in the navigation bar from this table offset on.
    static bool segmentInNavigation(double offset) { return offset >= kHeaderHeight - 15; }

private:
    std::string projectId() const;

    Value dataDic_;
    Value dataSource_ = Value::dictionary();
    Value suitArray_;
    Value wrongDic_;
    bool loadSuccess_ = false;
    int currenIndex_ = Suites;
};
