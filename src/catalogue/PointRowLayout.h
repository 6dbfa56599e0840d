#pragma once
// The layout and figures of one knowledge-point row: the chapter rows of home (HomeCell) and the
// sub-point rows of the knowledge-point page (DetailCell) are the same row. A pure computation from the
// point, its statistics entry and the screen width S; it keeps no view.
//
// The statistics line reads "练题量 : " and the practised count, then "        错题巩固 : " and the
// wrong-question consolidation rate, both figures coloured by the bands of their rate. A progress bar of
// `tot_r` percent of the track follows, drawn by RateBars (a negative rate draws nothing; above 100 it runs
// past the track).

#include <string>
#include <vector>

#include "core/ThemeColour.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/text/AttributedString.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class PointRowLayout {
public:
    static constexpr double kTallHeight = 95;
    static constexpr double kShortHeight = 85;
    static constexpr double kNameFontSize = 14;
    // A name wider than S minus this, measured on one line of S × 20, makes the tall row.
    static constexpr double kNameRoom = 110;
    static constexpr double kTrackRatio = 0.6;
    static constexpr double kButtonWidth = 40;
    static constexpr double kButtonIconSize = 25;

    // The two figures of the statistics line, each coloured by the bands of its rate; a question suite's
    // practised share (a project's suite rows) has bands of its own, and its wrong figure is WrongRate.
    enum class Figure { Practised, WrongRate, SuitePractised };

    // One piece of the statistics line: its text and the theme slot that colours it.
    struct Part {
        std::string text;
        ThemeColour colour;
        bool operator==(const Part&) const = default;
    };

    // The row's height, which the table asks before the row exists.
    static double rowHeight(const Value& name, double screenWidth, const TextMeasurer& measurer);
    // The theme slot of a figure whose rate is `rate` (read as an integer; a blank wrong rate has its own).
    static ThemeColour bandColour(Figure figure, const Value& rate);
    // The statistics entry of a point in a list of statistics entries, found by the point's id with
    // surrounding white space and line breaks removed; missing when there is no such dictionary.
    static Value statisticsOf(const Value& statisticsList, const Value& pointId);
    // The statistics entries of a subject's chapters in the progress list (the `subjects` of
    // get_situation), found by the subject key; missing when the subject has none.
    static Value subjectPoints(const Value& progressList, const Value& subject);
    // A count from the service as shown: its text, "0" when it is blank.
    static std::string countText(const Value& count) { return count.isBlank() ? "0" : count.text(); }

    // `point` is the point record ({id, n, ...}); `statistics` its statistics entry, or missing.
    PointRowLayout(const Value& point, const Value& statistics, double screenWidth, const TextMeasurer& measurer);

    double height() const { return height_; }
    const std::string& title() const { return title_; }
    // The name label once fitted to its text.
    const Rect& titleFrame() const { return titleFrame_; }
    const Rect& statisticsFrame() const { return statisticsFrame_; }
    const Rect& trackFrame() const { return trackFrame_; }
    const Rect& fillFrame() const { return fillFrame_; }
    const Rect& buttonFrame() const { return buttonFrame_; }
    // The practise icon sits centred vertically, 15 points from the right edge.
    const EdgeInsets& buttonImageInsets() const { return buttonImageInsets_; }
    const Rect& lineFrame() const { return lineFrame_; }
    const std::vector<Part>& statisticsParts() const { return parts_; }
    // The statistics line in the colours of the shared theme (black for a slot it does not fill).
    AttributedString statisticsText() const;

private:
    double height_ = kShortHeight;
    std::string title_;
    Rect titleFrame_;
    Rect statisticsFrame_;
    Rect trackFrame_;
    Rect fillFrame_;
    Rect buttonFrame_;
    EdgeInsets buttonImageInsets_;
    Rect lineFrame_;
    std::vector<Part> parts_;
};
