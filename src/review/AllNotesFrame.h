#pragma once
// The row of one note in the list of all notes on a question, for a main screen `screenWidth` (W) wide:
// the author's picture, the line of name and time, and the note (font 15) W − 69 wide at x 54. The row is
// h + 63 high for the measured height of the note. A pure computation, as MyNotesFrame.
#include "platform/foundation/Geometry.h"
#include "practice/NotesModel.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class AllNotesFrame {
public:
    static constexpr double kContentFontSize = 15;

    void setModel(const NotesModel& model, const TextMeasurer& measurer, double screenWidth);

    const NotesModel& model() const { return model_; }
    const Rect& headRect() const { return headRect_; }
    const Rect& nameRect() const { return nameRect_; }
    const Rect& contentRect() const { return contentRect_; }
    float cellHeight() const { return cellHeight_; }

private:
    NotesModel model_;
    Rect headRect_;
    Rect nameRect_;
    Rect contentRect_;
    float cellHeight_ = 0;
};
