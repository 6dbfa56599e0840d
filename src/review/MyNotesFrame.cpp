/*
 * Computes the note row's frames from top to bottom, each placed from the one above it.
 */
#include "review/MyNotesFrame.h"

#include "review/NoteTextHeight.h"

void MyNotesFrame::setModel(const MyNotesModel& model, const TextMeasurer& measurer, double screenWidth) {
    model_ = model;
    liRect_ = Rect(15, 10, 25, 25);
    // Text width is W − 15 − 40 − 5 = W − 60, starting at x 45.
    const double w = screenWidth - 15 - liRect_.maxX() - 5;
    const double x = liRect_.maxX() + 5;
    pointRect_ = Rect(x, liRect_.y(), w, noteTextHeight(measurer, model.points(), w, kPointsFontSize) + 2);
    contentRect_ =
        Rect(x, pointRect_.maxY() + 10, w, noteTextHeight(measurer, model.content(), w, kContentFontSize) + 2);
    timeRect_ = Rect(x, contentRect_.maxY() + 15, w, 20);
    lineRect_ = Rect(x, timeRect_.y() + 30, w + 15, 0.5);
    // Measured heights 20 and 40 give a line at y 129 and a row 129.5 high.
    cellHeight_ = static_cast<float>(lineRect_.maxY());
}
