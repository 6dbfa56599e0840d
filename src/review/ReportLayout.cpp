/*
 * Computes the report table's geometry from a Style and a group count fixed at construction: the
 * kind of each row by index, row heights, question and suggestion button frames, and the header
 * background's height while scrolling. The methods share no state beyond those two values.
 */
#include "review/ReportLayout.h"

#include <algorithm>
#include <string>

#include "platform/ui/RichTextLabel.h"
#include "practice/FrameModel.h"

ReportLayout::Row ReportLayout::rowAt(std::size_t row) const {
    if (row == 0) return Row::Conclusion;
    // Rows 1 to groupCount are groups; with 2 groups, row 3 is Suggestions and row 4 is Back,
    // which agrees with rowCount() of 5.
    if (row <= groupCount_) return Row::Group;
    if (row == groupCount_ + 1) return Row::Suggestions;
    return Row::Back;
}

double ReportLayout::groupRowHeight(std::size_t questionCount) {
    // Under five questions the fixed 105 equals the one-line result, 70 + 35.
    if (questionCount < 5) return 105;
    // Rounds up to whole lines: 7 questions give (7 + 4) / 5 = 2 lines, so 70 * 2 + 35 = 175.
    const std::size_t lines = (questionCount + 4) / 5;
    return kGridLineStep * static_cast<double>(lines) + 35;
}

double ReportLayout::suggestionsRowHeight(std::size_t suggestionCount) const {
    return kRowHeight * static_cast<double>(suggestionCount) + style_.suggestionsTop;
}

double ReportLayout::measureConclusion(const std::string& content, double screenWidth, const TextMeasurer& measurer) {
    return FrameModel::analysisHeight(content, screenWidth - 40, measurer) + 5;
}

Rect ReportLayout::gridButton(std::size_t k, double width) const {
    // A whole line number: the k-th button's line among lines of five.
    const std::size_t lineIndex = k / 5;
    const double column = static_cast<double>(k % 5);
    const double line = static_cast<double>(lineIndex);
    const double fifth = width / 5;
    return Rect(column * fifth + (fifth - kButtonSize) / 2, kGridLineStep * line + style_.gridTop, kButtonSize,
                kButtonSize);
}

Rect ReportLayout::suggestionButton(std::size_t index, double width) const {
    return Rect(0, style_.suggestionsTop + kRowHeight * static_cast<double>(index), width, kRowHeight);
}

double ReportLayout::headerBackgroundHeight(double contentOffsetY) {
    // A pull down to offset -50 gives 250; a scroll to offset 250 is clamped to 0.
    return std::max(0.0, kHeaderBackground - contentOffsetY);
}
