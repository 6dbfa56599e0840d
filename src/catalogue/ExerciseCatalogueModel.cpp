/*
 * Keeps the practice catalogue's state for three pages and answers every row question the screen
 * asks. The knowledge-point and wrong-question pages each keep a drill path of indices. walk
 * rebuilds the list shown by descending from the root list along that path, cutting the path at
 * the first index that is out of range or leads to an element without sub-points. For the
 * knowledge-point page the percent dictionary is narrowed along the same ids, so the figures match
 * the level shown. Every incoming data set (appearance, structure, situation) ends in a walk.
 */
#include "catalogue/ExerciseCatalogueModel.h"

#include <limits>

#include "catalogue/ExerciseOption.h"
#include "core/AttributedTexts.h"
#include "core/IdKey.h"
#include "core/KeyedLookup.h"
#include "core/WholeNumber.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

// Description row: label top, side margins, line spacing, and what a blank text takes away or a
// non-blank one adds below.
constexpr double kDescriptionTop = 10;
constexpr double kDescriptionMargin = 15;
constexpr double kDescriptionLineSpace = 7;
constexpr double kBlankDescriptionLess = 9.5;
constexpr double kDescriptionBelow = 10;

// Lists keyed by each element's id, so percent entries are found by the id of the element shown.
Value byId(const Value& list) { return KeyedLookup::byId(list, "id"); }
// A non-array list is replaced by an empty array, so counting and indexing see zero elements.
Value orEmptyList(const Value& list) { return list.isArray() ? list : Value::array(); }

}  // namespace

void ExerciseCatalogueModel::appear(const Value& userInfo, const Value& exams) {
    leftAnimation_ = false;
    rightAnimation_ = false;
    subject_ = userInfo["subject"];
    // The exam is matched by its "k" text and then the subject within it, so an unknown exam or
    // subject leaves an empty knowledge-point root.
    const Value subjects = KeyedLookup::byText(exams, "k")[userInfo["exam"].serverText()]["subjects"];
    zxlxData_ = orEmptyList(KeyedLookup::byText(subjects, "k")[subject_.serverText()]["points"]);
    // Both paths are cleared before walking, so each appearance starts both list pages at the top
    // level.
    zxlxPath_.clear();
    ctggPath_.clear();
    walk(Points);
    walk(Wrong);
}

void ExerciseCatalogueModel::structureArrived(const Value& data) {
    dataDic_ = data;
    // A late structure restarts the wrong-question page at its top, since the old path indexed a
    // different list.
    ctggPath_.clear();
    walk(Wrong);
}

void ExerciseCatalogueModel::situationArrived(const Value& data) {
    // Only the knowledge-point path is kept: the walk reapplies it and rebuilds the percent
    // dictionary for the level currently shown.
    zxlxPercentArray_ = orEmptyList(data["subjects"]);
    walk(Points);  // the percentages of the level shown, wherever the user is
}

Value ExerciseCatalogueModel::subjectEntries() const {
    return KeyedLookup::byText(zxlxPercentArray_, "k")[subject_.serverText()]["points"];
}

void ExerciseCatalogueModel::walk(Page page) {
    std::vector<std::size_t>& path = page == Points ? zxlxPath_ : ctggPath_;
    // The wrong-question list stays empty unless the structure's "has_ct" is true.
    Value list = page == Points ? zxlxData_
                                : (dataDic_["ctgg"]["has_ct"].boolValue() ? orEmptyList(dataDic_["ctgg"]["points"])
                                                                          : Value::array());
    Value percents = byId(subjectEntries());
    std::size_t depth = 0;
    // With path {2, 0}: element 2 has sub-points, so the walk descends and the percents become
    // that element's own entries. If element 0 of the new list is a leaf, the walk stops there and
    // the path shrinks to {2}.
    for (; depth < path.size(); ++depth) {
        const Value element = list[path[depth]];
        if (path[depth] >= list.count() || !hasSubPoints(element)) break;
        percents = byId(percents[idKey(element["id"])]["points"]);
        list = element["points"];
    }
    // Truncates the path to the levels actually entered, so path and list always agree.
    path.resize(depth);
    if (page == Points) {
        zxlxArray_ = list;
        zxlxPercentDic_ = percents;
    } else {
        ctggArray_ = list;
    }
}

int ExerciseCatalogueModel::rowCount(Page page) const {
    if (page == Assessment) return 1;
    // One description row, an up row while drilled in, and one row per element: five elements at
    // depth one make 7 rows. The assessment page has only its description.
    return static_cast<int>(list(page).count()) + (path(page).empty() ? 0 : 1) + 1;
}

ExerciseCatalogueModel::RowKind ExerciseCatalogueModel::rowKind(Page page, int row) const {
    if (row == 0) return RowKind::Description;
    if (page == Assessment || row < 0) return RowKind::None;
    if (row == 1 && !path(page).empty()) return RowKind::Up;
    // Remaining rows are point rows only if they map to an element.
    return elementIndex(page, row) ? RowKind::Point : RowKind::None;
}

std::optional<std::size_t> ExerciseCatalogueModel::elementIndex(Page page, int row) const {
    if (page == Assessment) return std::nullopt;
    // With a non-empty path, row 3 maps to element 1, since rows 0 and 1 are the description and
    // the up row.
    const int index = row - 1 - (path(page).empty() ? 0 : 1);
    if (index < 0 || static_cast<std::size_t>(index) >= list(page).count()) return std::nullopt;
    return static_cast<std::size_t>(index);
}

Value ExerciseCatalogueModel::element(Page page, int row) const {
    const std::optional<std::size_t> index = elementIndex(page, row);
    return index ? list(page)[*index] : Value();
}

std::string ExerciseCatalogueModel::elementName(Page page, const Value& element) const {
    // Knowledge points carry their name in "n", wrong-question elements in "name".
    return element[page == Points ? "n" : "name"].serverText();
}

std::string ExerciseCatalogueModel::figure(Page page, const Value& element) const {
    if (page != Points) return element["wro_r"].serverText();
    const Value entry = zxlxPercentDic_[idKey(element["id"])];
    // A point with no percent entry shows "0"; otherwise its "tot_r" is rendered as a whole
    // number.
    return entry.isDictionary() ? wholeNumber(entry["tot_r"]) : "0";
}

std::string ExerciseCatalogueModel::description(Page page) const {
    if (page == Wrong) return dataDic_["ctgg"]["no_ct_desc"].serverText();
    if (page == Assessment) return dataDic_["pglx"]["desc"].serverText();
    // The knowledge-point page has no description text.
    return "";
}

double ExerciseCatalogueModel::descriptionLabelHeight(const std::string& text, double width,
                                                      const TextMeasurer& measurer) {
    const std::optional<AttributedString> attributed = AttributedTexts::lineSpaced(Value(text), kDescriptionLineSpace);
    // Text that yields no attributed string gives a zero-height label.
    if (!attributed) return 0;
    Label label(Rect(kDescriptionMargin, kDescriptionTop, width - 2 * kDescriptionMargin, 0));
    label.setNumberOfLines(0);
    label.setFont(Font::system(15));
    label.setAttributedText(*attributed);
    // The height is unbounded, so the label's fitted height is that of the whole wrapped text.
    return label.sizeThatFits(Size{width - 2 * kDescriptionMargin, std::numeric_limits<double>::max()}, measurer)
        .height;
}

double ExerciseCatalogueModel::descriptionHeight(Page page, double width, const TextMeasurer& measurer) const {
    // Before any structure has arrived the description row has no height.
    if (!hasStructure()) return 0;
    const std::string text = description(page);
    const double bottom = kDescriptionTop + descriptionLabelHeight(text, width, measurer);
    // A 42-point label gives 10 + 42 + 10 = 62; a blank text gives 10 + its label height - 9.5.
    return Value(text).isBlank() ? bottom - kBlankDescriptionLess : bottom + kDescriptionBelow;
}

ExerciseCatalogueModel::Step ExerciseCatalogueModel::select(Page page, int row) {
    const RowKind kind = rowKind(page, row);
    // Going up pops one level and marks a leftward slide.
    if (kind == RowKind::Up) {
        leftAnimation_ = true;
        rightAnimation_ = false;
        (page == Points ? zxlxPath_ : ctggPath_).pop_back();
        walk(page);
        return Step::Up;
    }
    const std::optional<std::size_t> index = elementIndex(page, row);
    // Only a point row whose element has sub-points goes down. Leaf rows return None; their
    // practice starts from the cell's button instead.
    if (kind != RowKind::Point || !index || !hasSubPoints(list(page)[*index])) return Step::None;
    rightAnimation_ = true;
    leftAnimation_ = false;
    (page == Points ? zxlxPath_ : ctggPath_).push_back(*index);
    walk(page);
    return Step::Down;
}

std::optional<Value> ExerciseCatalogueModel::startParams(Page page, std::size_t index) const {
    if (page == Assessment || index >= list(page).count()) return std::nullopt;
    // The type follows the page, and the option wraps the element's id, such as "[1002]".
    return Value::dictionary({{"exercises_type", page == Points ? "zxlx" : "ctgg"},
                              {"exercises_option", exerciseOption(list(page)[index]["id"])}});
}

std::string ExerciseCatalogueModel::startButtonTitle() const {
    return dataDic_["pglx"]["btn_text_enable"].serverText();
}
