#pragma once
// One wheel of a date picker: a column of rows, the chosen one in the band across the middle. A finger
// drags it and it settles on the row nearest to where it was let go; the mouse wheel turns it a row a
// notch. Either way it reports the row it came to rest on; moves made by code report nothing.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/ui/ScrollView.h"

namespace platform {

class Label;

class DatePickerWheel : public ScrollView {
public:
    static constexpr double kRowHeight = 36;

    explicit DatePickerWheel(Rect frame);

    // The rows, top to bottom; the chosen row stays where it was, or on the last one left.
    void setRows(const std::vector<std::string>& titles);
    int numberOfRows() const { return static_cast<int>(rows_.size()); }
    // The row in the band.
    int selectedRow() const;
    // Turns to `row` (clamped to the rows), reporting nothing.
    void selectRow(int row);
    // Rows outside first...last (a limit of the picker's range) are greyed; they can still be turned to.
    void setSelectableRows(int first, int last);
    bool isRowSelectable(int row) const { return row >= firstSelectable_ && row <= lastSelectable_; }
    static Color unselectableRowColor() { return Color::gray(0.75); }

    // The person turned the wheel and it came to rest.
    std::function<void(DatePickerWheel&)> on_select;

    bool scrollByWheel(Point delta) override;
    std::string typeName() const override { return "DatePickerWheel"; }

protected:
    Point settledOffset(Point offset) const override;
    void dragDidEnd() override;
    void frameSizeDidChange() override;

private:
    double bandInset() const;
    double offsetOf(int row) const;
    int rowAt(double offset) const;
    void placeRows();
    void report();

    void colourRows();

    std::vector<std::shared_ptr<Label>> rows_;
    int firstSelectable_ = 0;
    int lastSelectable_ = std::numeric_limits<int>::max();
    // Wheel turns too small for a row so far.
    double pendingWheel_ = 0;
};

}  // namespace platform
