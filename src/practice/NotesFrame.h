#pragma once
// The layout of one note row on a question page, in one of two mirror forms: the user's own note (avatar
// on the left) or another user's note (avatar on the right). The form is chosen by selfNotes, which must be
// set before the model: setting it afterwards changes no rectangle.
#include "platform/foundation/Geometry.h"
#include "practice/NotesModel.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class NotesFrame {
public:
    bool selfNotes() const { return selfNotes_; }
    void setSelfNotes(bool selfNotes) { selfNotes_ = selfNotes; }

    // Stores the model and computes the rectangles and the row height for a main screen `screenWidth` wide.
    void setModel(const NotesModel& model, const TextMeasurer& measurer, double screenWidth);

    const NotesModel& model() const { return model_; }
    const Rect& headRect() const { return headRect_; }
    const Rect& iconRect() const { return iconRect_; }
    const Rect& nameRect() const { return nameRect_; }
    const Rect& contentRect() const { return contentRect_; }
    const Rect& lineRect() const { return lineRect_; }
    float cellHeight() const { return cellHeight_; }

private:
    bool selfNotes_ = false;
    NotesModel model_;
    Rect headRect_;
    Rect iconRect_;
    Rect nameRect_;
    Rect contentRect_;
    Rect lineRect_;
    float cellHeight_ = 0;
};
