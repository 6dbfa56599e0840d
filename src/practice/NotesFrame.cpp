/*
 * Lays out one note row: avatar, marker and name by form, then content sized to its text, a side
 * line and the row height.
 */
#include "practice/NotesFrame.h"

#include "platform/foundation/Value.h"
#include "practice/FrameModel.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kFontSize = 15;
constexpr double kHeadSize = 35;
constexpr double kMargin = 12;
constexpr double kNameHeight = 24;

}  // namespace

void NotesFrame::setModel(const NotesModel& model, const TextMeasurer& measurer, double screenWidth) {
    model_ = model;
    float nameWidth = 0;
    if (selfNotes_) {
        headRect_ = Rect(kMargin, kMargin, kHeadSize, kHeadSize);
        iconRect_ = Rect(50, 21.5, 8, 16);
        auto nameX = static_cast<float>(iconRect_.maxX() + 10);
        // The name starts 10 right of the marker (x 68) and stops 15 short of the edge: 292 wide
        // at width 375.
        nameWidth = static_cast<float>(screenWidth) - nameX - 15;
        nameRect_ = Rect(nameX, headRect_.y(), nameWidth, kNameHeight);
    } else {
        headRect_ = Rect(screenWidth - 47, kMargin, kHeadSize, kHeadSize);
        iconRect_ = Rect(screenWidth - 57, 21.5, 8, 16);
        // Mirror form: the name runs from x 15 to 25 left of the marker, 293 wide at width 375.
        nameWidth = static_cast<float>(iconRect_.x()) - 10 - 15;
        nameRect_ = Rect(15, headRect_.y() - 1, nameWidth, kNameHeight);
    }
    double textHeight = FrameModel::getSizeWithString(Value(model_.content()), nameWidth, FrameModel::kUnboundedHeight,
                                                      kFontSize, measurer)
                            .height();
    contentRect_ = Rect(nameRect_.x(), nameRect_.maxY() + 8, nameWidth, textHeight + 2);
    double lineX = selfNotes_ ? iconRect_.maxX() : iconRect_.x() - 2;
    lineRect_ = Rect(lineX, nameRect_.y(), 2, contentRect_.maxY() - nameRect_.y() + 3);
    // In the own form, text 36 high puts the content from y 44 to 82 and makes the row 97 high.
    cellHeight_ = static_cast<float>(contentRect_.maxY() + 15);
}
