/*
 * Lays out one note's row for a screen width W: picture at (12, 15), then name line and measured
 * text at x 54, W − 69 wide; the row is 63 plus the text's height.
 */
#include "review/AllNotesFrame.h"

#include "review/NoteTextHeight.h"

void AllNotesFrame::setModel(const NotesModel& model, const TextMeasurer& measurer, double screenWidth) {
    model_ = model;
    headRect_ = Rect(12, 15, 35, 35);
    const double x = headRect_.maxX() + 7;
    const double w = screenWidth - x - 15;
    nameRect_ = Rect(x, headRect_.y(), w, 24);
    contentRect_ = Rect(x, nameRect_.maxY() + 7, w, noteTextHeight(measurer, model.content(), w, kContentFontSize) + 2);
    cellHeight_ = static_cast<float>(contentRect_.maxY() + 15);
}
