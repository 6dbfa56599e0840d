#pragma once
// What the practice catalogue shows and sends, kept apart from its views: the three pages (knowledge
// points, wrong questions, assessment), the drill path of each list page and the list it leads to, the
// percentages of the level shown, the rows of each page and the parameters of each practice start. A pure
// computation; the screen asks it and draws.
//
// Every index of a drill path and of a tapped row is checked against the list it points into, and a
// structure that arrives late starts the wrong-question page at its top level again.

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class ExerciseCatalogueModel {
public:
    enum Page { Points = 0, Wrong = 1, Assessment = 2 };
    enum class RowKind { Description, Up, Point, None };
    enum class Step { None, Down, Up };

    static constexpr const char* kUpTitle = "返回上级";
    static constexpr double kListRowHeight = 50;

    // Each appearance: the user's subject from the stored user record and exam structure; both drill
    // paths and both slide directions start afresh.
    void appear(const Value& userInfo, const Value& exams);
    // get_exercise_structure's data.
    void structureArrived(const Value& data);
    // get_situation's data.
    void situationArrived(const Value& data);

    const Value& dataDic() const { return dataDic_; }
    bool hasStructure() const { return dataDic_.isDictionary(); }
    const Value& list(Page page) const { return page == Points ? zxlxArray_ : ctggArray_; }
    const std::vector<std::size_t>& path(Page page) const { return page == Points ? zxlxPath_ : ctggPath_; }
    const Value& zxlxPercentDic() const { return zxlxPercentDic_; }
    bool leftAnimation() const { return leftAnimation_; }
    bool rightAnimation() const { return rightAnimation_; }

    int rowCount(Page page) const;
    RowKind rowKind(Page page, int row) const;
    // The element a point row shows (missing for any other row), and its index in the list shown.
    Value element(Page page, int row) const;
    std::optional<std::size_t> elementIndex(Page page, int row) const;
    // A point row's name, its figure ("35" and a "%" drawn apart on page 1; the wrong rate's text on
    // page 2) and whether it has sub-points (an arrow).
    std::string elementName(Page page, const Value& element) const;
    std::string figure(Page page, const Value& element) const;
    static bool hasSubPoints(const Value& element) { return element["points"].isArray(); }

    // The description of a page ("" on page 1), and its row's height on a screen `width` wide.
    std::string description(Page page) const;
    double descriptionHeight(Page page, double width, const TextMeasurer& measurer) const;
    // The label of a description is fitted to its text; its bottom decides the row.
    static double descriptionLabelHeight(const std::string& text, double width, const TextMeasurer& measurer);

    // A tapped row of a list page: up one level, down into the element, or nothing.
    Step select(Page page, int row);

    // The practice a point row's button starts (the element at that index of the list shown), and the
    // assessment with its button's title.
    std::optional<Value> startParams(Page page, std::size_t index) const;
    static Value assessmentParams() { return Value::dictionary({{"exercises_type", "pglx"}}); }
    std::string startButtonTitle() const;

private:
    Value subjectEntries() const;
    void walk(Page page);

    Value subject_;
    Value dataDic_;
    Value zxlxData_ = Value::array();
    Value zxlxArray_ = Value::array();
    std::vector<std::size_t> zxlxPath_;
    Value zxlxPercentArray_ = Value::array();
    Value zxlxPercentDic_ = Value::dictionary();
    Value ctggArray_ = Value::array();
    std::vector<std::size_t> ctggPath_;
    bool leftAnimation_ = false;
    bool rightAnimation_ = false;
};
