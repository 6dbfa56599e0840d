#pragma once
// A thin horizontal progress bar: progress from 0 to 1 over a track.

#include "platform/ui/View.h"

namespace platform {

class ProgressView : public View {
public:
    ProgressView();
    explicit ProgressView(Rect frame);

    double progress() const { return progress_; }
    // Clamped to 0...1; animation changes nothing here but is accepted for the callers' sake.
    void setProgress(double progress, bool animated = false);
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color) { progressTint_ = color; }
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> color) { trackTint_ = color; }

    std::string typeName() const override { return "ProgressView"; }

private:
    double progress_ = 0;
    std::optional<Color> progressTint_;
    std::optional<Color> trackTint_;
};

}  // namespace platform
