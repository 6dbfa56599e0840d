/*
 * Stores a progress ring's settings, keeping progress within 0...1 and the line width
 * non-negative. It creates the centre label only when first asked for, then keeps it filling the
 * bounds on each layout.
 */
#include "platform/ui/CircularProgressView.h"

#include <algorithm>
#include <cmath>

namespace platform {

CircularProgressView::CircularProgressView() = default;

CircularProgressView::CircularProgressView(Rect frame) : View(frame) {}

void CircularProgressView::setProgress(double progress) {
    // For example, 1.3 becomes 1 and -0.2 becomes 0.
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
}

const std::shared_ptr<Label>& CircularProgressView::centralLabel() {
    if (!label_) {
        label_ = std::make_shared<Label>(Rect(Point{}, bounds().size));
        label_->setTextAlignment(TextAlignment::Center);
        label_->setHidden(!showsLabel_);
        addSubview(label_);
    }
    return label_;
}

void CircularProgressView::setShowsCentralLabel(bool shows) {
    showsLabel_ = shows;
    centralLabel()->setHidden(!shows);
}

void CircularProgressView::layoutSubviews() {
    if (label_) label_->setFrame(Rect(Point{}, bounds().size));
}

}  // namespace platform
