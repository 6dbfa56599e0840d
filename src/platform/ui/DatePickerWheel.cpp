/*
 * Lays one label per row down a scroll view and maps between rows and content offsets. Top and
 * bottom insets let the first and last rows reach the middle band. Code moves go through selectRow
 * and report nothing. Drags settle through settledOffset and report in dragDidEnd, and mouse wheel
 * input is gathered into whole rows before it turns the wheel and reports.
 */
#include "platform/ui/DatePickerWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"

namespace platform {

DatePickerWheel::DatePickerWheel(Rect frame) : ScrollView(frame) {
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    setAlwaysBounceVertical(true);
    placeRows();
}

// A height of 216 gives an inset of 90, so row 3 sits in the band at offset 3 × 36 − 90 = 18.
double DatePickerWheel::bandInset() const { return std::max(0.0, (bounds().height() - kRowHeight) / 2); }

double DatePickerWheel::offsetOf(int row) const { return row * kRowHeight - bandInset(); }

int DatePickerWheel::rowAt(double offset) const {
    if (rows_.empty()) return 0;
    // Measured against the inset in place, which a new frame changes only after the row was read.
    const double row = std::round((offset + contentInset().top) / kRowHeight);
    // Reading back, (18 + 90) / 36 rounds to row 3; a non-finite result counts as row 0, and the
    // row is clamped to the rows there are.
    return static_cast<int>(std::clamp(std::isfinite(row) ? row : 0.0, 0.0, static_cast<double>(rows_.size() - 1)));
}

int DatePickerWheel::selectedRow() const { return rowAt(contentOffset().y); }

void DatePickerWheel::selectRow(int row) {
    if (rows_.empty()) return;
    row = std::clamp(row, 0, numberOfRows() - 1);
    setContentOffset(Point{contentOffset().x, offsetOf(row)});
}

void DatePickerWheel::setRows(const std::vector<std::string>& titles) {
    // Read before the old rows go; selectRow then clamps it, so day 31 becomes day 30 when only 30
    // rows are left.
    const int chosen = selectedRow();
    for (const auto& row : rows_) row->removeFromSuperview();
    rows_.clear();
    for (const auto& title : titles) {
        auto row = std::make_shared<Label>();
        row->setText(title);
        row->setFont(Font::system(20));
        row->setTextAlignment(TextAlignment::Center);
        addSubview(row);
        rows_.push_back(row);
    }
    placeRows();
    colourRows();
    selectRow(chosen);
}

void DatePickerWheel::setSelectableRows(int first, int last) {
    firstSelectable_ = first;
    lastSelectable_ = last;
    colourRows();
}

void DatePickerWheel::colourRows() {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setTextColor(isRowSelectable(static_cast<int>(i)) ? Color::black() : unselectableRowColor());
}

void DatePickerWheel::placeRows() {
    const double inset = bandInset();
    setContentInset(EdgeInsets{inset, 0, inset, 0});
    setContentSize(Size{bounds().width(), kRowHeight * static_cast<double>(rows_.size())});
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setFrame(Rect(0, kRowHeight * static_cast<double>(i), bounds().width(), kRowHeight));
}

void DatePickerWheel::frameSizeDidChange() {
    // The row is read against the old inset, before placeRows sets the new one.
    const int chosen = selectedRow();
    placeRows();
    selectRow(chosen);
}

Point DatePickerWheel::settledOffset(Point offset) const { return Point{offset.x, offsetOf(rowAt(offset.y))}; }

void DatePickerWheel::dragDidEnd() { report(); }

bool DatePickerWheel::scrollByWheel(Point delta) {
    if (!std::isfinite(delta.y)) return false;
    pendingWheel_ += delta.y;
    // Moves under half a row, 18 points, are only gathered and count as handled.
    if (std::fabs(pendingWheel_) < kRowHeight / 2) return true;
    // A gathered 50 points rounds to one row; the remainder is dropped.
    const int step = static_cast<int>(std::lround(pendingWheel_ / kRowHeight));
    pendingWheel_ = 0;
    const int from = selectedRow();
    const int to = std::clamp(from + step, 0, std::max(0, numberOfRows() - 1));
    // At either end no row changes, so false is returned and nothing is reported.
    if (to == from) return false;
    selectRow(to);
    report();
    return true;
}

void DatePickerWheel::report() {
    // Holds the wheel while on_select runs, as the handler may remove and drop it.
    auto keepAlive = weak_from_this().lock();
    if (on_select) on_select(*this);
}

}  // namespace platform
