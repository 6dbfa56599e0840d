/*
 * Keeps the segment titles in a vector and the selection as an index into it, with noSegment
 * meaning none. Edits keep that index valid: an insertion shifts it so the same title stays
 * selected, and clearing drops it. Title attributes and images are stored in maps keyed by the
 * state's numeric value. A tap is mapped to one of the equal-width segments, and ValueChanged is
 * sent only when the selection actually moves.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

namespace platform {

SegmentedControl::SegmentedControl(std::vector<std::string> items) : titles_(std::move(items)) {}

std::string SegmentedControl::titleForSegment(int index) const {
    if (index < 0 || index >= numberOfSegments()) return "";
    return titles_[static_cast<std::size_t>(index)];
}

void SegmentedControl::setTitle(std::string title, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    titles_[static_cast<std::size_t>(index)] = std::move(title);
}

void SegmentedControl::insertSegment(std::string title, int index) {
    // With 3 segments, index 7 becomes 3 (append) and index −2 becomes 0.
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, numberOfSegments()));
    titles_.insert(titles_.begin() + static_cast<long>(at), std::move(title));
    // A selection at or after the insertion point moves up by one: selected 1 with an insert at 1
    // becomes 2. noSegment is never shifted, because `at` is at least 0.
    if (selected_ >= static_cast<int>(at)) ++selected_;
}

void SegmentedControl::removeAllSegments() {
    titles_.clear();
    selected_ = noSegment;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    // Any out-of-range index, negative or too large, clears the selection.
    selected_ = index >= 0 && index < numberOfSegments() ? index : noSegment;
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    // Setting a state again replaces its earlier attributes.
    titleAttributes_[static_cast<unsigned>(state)] = attributes;
}

TextAttributes SegmentedControl::titleTextAttributes(ControlState state) const {
    TextAttributes result;
    if (auto it = titleAttributes_.find(static_cast<unsigned>(state)); it != titleAttributes_.end())
        result = it->second;
    // The entry stored under key 0 fills in what the state's own entry leaves unset; a state with
    // no entry gets key 0's attributes alone.
    if (auto it = titleAttributes_.find(0); it != titleAttributes_.end()) result.fillFrom(it->second);
    return result;
}

void SegmentedControl::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    backgroundImages_[static_cast<unsigned>(state)] = std::move(image);
}

std::shared_ptr<Image> SegmentedControl::backgroundImage(ControlState state) const {
    auto it = backgroundImages_.find(static_cast<unsigned>(state));
    // Unlike the titles, an image has no fallback to another state: a state without an entry gives
    // null.
    return it == backgroundImages_.end() ? nullptr : it->second;
}

Rect SegmentedControl::segmentRect(int index) const {
    int n = numberOfSegments();
    if (index < 0 || index >= n) return Rect();
    // With width 300 and 3 segments, w=100 and segment 2 is x=200…300.
    double w = bounds().width() / n;
    return Rect(w * index, 0, w, bounds().height());
}

void SegmentedControl::tappedAt(Point point) {
    int n = numberOfSegments();
    // This guard also prevents division by a zero width.
    if (n == 0 || bounds().width() <= 0) return;
    // Clamped as a double: a point far outside (or not a number) must not overflow the cast.
    double at = std::floor(point.x / (bounds().width() / n));
    if (std::isnan(at)) return;
    // Width 300 with 3 segments: x=250 gives floor(2.5)=2, x=−40 gives −1 and is clamped to 0, and
    // x=1e20 is clamped to 2.
    int index = static_cast<int>(std::clamp(at, 0.0, static_cast<double>(n - 1)));
    // A tap on the selected segment reports nothing.
    if (index == selected_) return;
    selected_ = index;
    sendActions(ControlEvent::ValueChanged);
}

}  // namespace platform
