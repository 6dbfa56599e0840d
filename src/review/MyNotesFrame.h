#pragma once
// The row of one own note in my notes, for a main screen `screenWidth` (W) wide: its number, the
// knowledge points (font 15) and the note (font 16) each W − 60 wide at x 45, the time, and the line
// under the row that runs to the right edge. The row is h₁ + h₂ + 69.5 high for the measured heights of
// the two texts. A pure computation: text is measured with the measurer it is given.
#include "platform/foundation/Geometry.h"
#include "review/MyNotesModel.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class MyNotesFrame {
public:
    static constexpr double kPointsFontSize = 15;
    static constexpr double kContentFontSize = 16;

    void setModel(const MyNotesModel& model, const TextMeasurer& measurer, double screenWidth);

    const MyNotesModel& model() const { return model_; }
    const Rect& liRect() const { return liRect_; }
    const Rect& pointRect() const { return pointRect_; }
    const Rect& contentRect() const { return contentRect_; }
    const Rect& timeRect() const { return timeRect_; }
    const Rect& lineRect() const { return lineRect_; }
    float cellHeight() const { return cellHeight_; }

private:
    MyNotesModel model_;
    Rect liRect_;
    Rect pointRect_;
    Rect contentRect_;
    Rect timeRect_;
    Rect lineRect_;
    float cellHeight_ = 0;
};
