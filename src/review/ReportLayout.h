#pragma once
// The geometry of a report's table, a pure computation: the rows (conclusion, one per group, the
// suggestions, "返回"), their heights, where each question button of a group's grid sits, and the height
// of the practice report's header background under a pull. The two reports differ only in a few
// distances, which their Style gives.
#include <cstddef>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class ReportLayout {
public:
    struct Style {
        double groupHeaderHeight;  // the group's title row and its "错题解析" button
        double gridTop;            // the first line of question buttons
        double suggestionsTop;     // under the title "接下来"
    };
    static constexpr Style kTestStyle{30, 50, 50};
    static constexpr Style kPracticeStyle{35, 55, 60};
    static constexpr double kButtonSize = 30;
    static constexpr double kGridLineStep = 70;
    static constexpr double kRowHeight = 50;
    static constexpr double kHeaderBackground = 200;

    enum class Row { Conclusion, Group, Suggestions, Back };

    ReportLayout(Style style, std::size_t groupCount) : style_(style), groupCount_(groupCount) {}

    const Style& style() const { return style_; }
    std::size_t rowCount() const { return groupCount_ + 3; }
    Row rowAt(std::size_t row) const;
    // The group a group row shows.
    std::size_t groupOfRow(std::size_t row) const { return row - 1; }

    // A group of n questions: one line of five below its title, each further line 70 lower.
    static double groupRowHeight(std::size_t questionCount);
    double suggestionsRowHeight(std::size_t suggestionCount) const;
    // The conclusion's row: the measured text (`jxHeight`) and the author and box around it, lower by as
    // much as the author's line is taller than its avatar.
    static double conclusionRowHeight(double jxHeight, double authorExtraHeight = 0) {
        return jxHeight + 150 + authorExtraHeight;
    }
    // `jxHeight`: the conclusion measured as its label shows it, at the screen's width less 40, plus 5.
    static double measureConclusion(const std::string& content, double screenWidth, const TextMeasurer& measurer);

    // The k-th question button (from 0) of a group: five to a line, each centred in a fifth of the width.
    Rect gridButton(std::size_t k, double width) const;
    // A suggestion's button, from 0.
    Rect suggestionButton(std::size_t index, double width) const;

    // The practice report's coloured background: 200 high at rest, following a pull down and the
    // header's bottom edge when scrolled up; never negative.
    static double headerBackgroundHeight(double contentOffsetY);

private:
    Style style_;
    std::size_t groupCount_;
};
