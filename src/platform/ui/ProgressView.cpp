/*
 * Stores the bar's progress clamped to 0...1, with NaN taken as 0; the default bar is zero wide
 * and two tall.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace platform {

ProgressView::ProgressView() : ProgressView(Rect(0, 0, 0, 2)) {}

ProgressView::ProgressView(Rect frame) : View(frame) {}

void ProgressView::setProgress(double progress, bool) {
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
}

}  // namespace platform
