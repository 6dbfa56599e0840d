/*
 * Turns byte counts into a ring share and a percentage label. setExpectedSize creates the ring on
 * its first call and redraws from both stored sizes. For each report, setReceivedSize must
 * therefore come first.
 */
#include "home/ProgressBar.h"

#include <cstdio>

#include "core/Theme.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"

ProgressBar::ProgressBar(Rect frame) : View(frame) { setBackgroundColor(std::nullopt); }

double ProgressBar::progress(std::int64_t received, std::int64_t expected) {
    // Nothing positive expected: no share to show, the ring stays at its start.
    if (expected <= 0 || received <= 0) return 0;
    // The division runs in float; 512 of 2048 gives 0.25.
    return static_cast<double>(static_cast<float>(received) / static_cast<float>(expected));
}

std::string ProgressBar::progressText(double progress) {
    // The negated test also sends a NaN share to "0%", and 0.00005 (0.005 percent) stays "0%".
    if (!(progress * 100 > 0.01)) return "0%";
    char text[16];
    // The percentage is rounded to whole percents: 0.256 prints "26%".
    std::snprintf(text, sizeof text, "%.0f%%", progress * 100);
    return text;
}

void ProgressBar::setExpectedSize(std::int64_t size) {
    expectedSize_ = size;
    if (!progressBar_) {
        // The ring takes the view's size at the first report.
        progressBar_ = std::make_shared<CircularProgressView>(Rect(Point{}, bounds().size));
        progressBar_->setLineWidth(4);
        progressBar_->setProgressTintColor(Color::white());
        progressBar_->setTrackTintColor(Theme::colour(Theme::bgcolor_7, Color::fromHex(0x4c4c4c)));
        progressBar_->setShowsCentralLabel(true);
        progressBar_->centralLabel()->setFont(Font::system(10));
        progressBar_->centralLabel()->setTextColor(Color::white());
        progressBar_->centralLabel()->setText("0%");
        addSubview(progressBar_);
    }
    const double share = progress(receivedSize_, expectedSize_);
    progressBar_->setProgress(share);
    progressBar_->centralLabel()->setText(progressText(share));
}
