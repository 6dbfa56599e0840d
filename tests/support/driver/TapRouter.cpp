/*
 * Finds the view under the point with the window's hit-test, then climbs from it through its
 * superviews, trying each view as a rich-text label, a control, a holder of enabled tap
 * recognizers or a cell sitting directly in a table. The first view that takes the tap ends the
 * walk with success. A control or a table cell also ends it when it does not take the tap.
 */
#include "tests/support/driver/TapRouter.h"

#include <cmath>
#include <sstream>

#include "platform/ui/Control.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

std::string describe(Point p) {
    std::ostringstream out;
    // Rounds each coordinate to one decimal for messages, so (12.345, 7) prints as "(12.3, 7)".
    out << "(" << std::round(p.x * 10) / 10 << ", " << std::round(p.y * 10) / 10 << ")";
    return out.str();
}

bool hasTapRecognizers(const View& view) {
    // Only enabled tap recognizers count; recognizers of other kinds never stop the walk.
    for (const auto& r : view.gestureRecognizers())
        if (auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(r); tap && tap->isEnabled()) return true;
    return false;
}

bool cancelsTouches(const View& view) {
    // True only when the same enabled tap recognizer also cancels touches in its view.
    for (const auto& r : view.gestureRecognizers())
        if (std::dynamic_pointer_cast<TapGestureRecognizer>(r) && r->isEnabled() && r->cancelsTouchesInView())
            return true;
    return false;
}

// Offers one tap to the recognizers of `from` and the views above it, nearest first, until one fires.
// Returns the view whose recognizer fired.
std::shared_ptr<View> deliverAbove(std::shared_ptr<View> from, Point point) {
    for (auto v = std::move(from); v; v = v->superview()) {
        // Views without an enabled tap recognizer are passed over, not offered the tap.
        if (!hasTapRecognizers(*v)) continue;
        if (TapGestureRecognizer::deliverTaps(v, 1, point)) return v;
    }
    return nullptr;
}

}  // namespace

DriverResult TapRouter::tap(const std::shared_ptr<View>& window, Point point) {
    if (!window) return DriverResult::failure("there is no window to tap");
    auto hit = window->hitTest(point);
    if (!hit) return DriverResult::failure("nothing takes touches at " + describe(point));
    // `hit` keeps the tapped view alive through the actions, which may take it off the screen.
    for (auto v = hit; v; v = v->superview()) {
        // A rich label whose tapAt is false does not end the walk; the same view is then checked
        // as a control and further.
        if (auto* rich = dynamic_cast<RichTextLabel*>(v.get())) {
            if (rich->tapAt(v->convertPointFrom(point, nullptr))) return DriverResult::success();
        }
        if (auto* control = dynamic_cast<Control*>(v.get())) {
            if (control->simulateTapAt(v->convertPointFrom(point, nullptr))) return DriverResult::success();
            // A control ends the walk even when it ignores the tap, so no view above it is tried,
            // e.g. "Button at (10, 20) ignored the tap (disabled)".
            return DriverResult::failure(control->typeName() + " at " + describe(point) + " ignored the tap" +
                                         (control->isEnabled() ? "" : " (disabled)"));
        }
        if (hasTapRecognizers(*v)) {
            if (TapGestureRecognizer::deliverTaps(v, 1, point)) return DriverResult::success();
            // A cell with recognizers that did not fire skips the table-row branch below.
            continue;
        }
        auto* cell = dynamic_cast<TableViewCell*>(v.get());
        // Only a cell whose direct superview is a table counts; otherwise `table` is null and the
        // walk goes on.
        auto table = cell ? std::dynamic_pointer_cast<TableView>(v->superview()) : nullptr;
        if (table) {
            // The table and its ancestors get the tap first; if the recognizer that fired does not
            // cancel touches, the row is still selected.
            if (auto taker = deliverAbove(table, point); taker && cancelsTouches(*taker)) return DriverResult::success();
            auto path = table->indexPathForCell(*cell);
            if (path && table->selectRowAtIndexPathByUser(*path)) return DriverResult::success();
            return DriverResult::failure("the row at " + describe(point) + " was not selected");
        }
    }
    // Names the hit view's type, not that of the last ancestor tried.
    return DriverResult::failure("a tap at " + describe(point) + " reached " + hit->typeName() +
                                 ", and nothing there takes taps");
}
