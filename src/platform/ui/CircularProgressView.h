#pragma once
// A progress ring: a track circle with an arc for the progress (from the top, clockwise) and an optional
// label in its centre, which the owner fills with its own text ("37%").

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

class CircularProgressView : public View {
public:
    CircularProgressView();
    explicit CircularProgressView(Rect frame);

    double progress() const { return progress_; }
    // Clamped to 0...1 (not a number counts as 0).
    void setProgress(double progress);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width < 0 ? 0 : width; }
    Color progressTintColor() const { return progressTint_; }
    void setProgressTintColor(Color color) { progressTint_ = color; }
    Color trackTintColor() const { return trackTint_; }
    void setTrackTintColor(Color color) { trackTint_ = color; }

    // The centre label: a subview filling the ring, centred text, hidden until shown.
    const std::shared_ptr<Label>& centralLabel();
    bool showsCentralLabel() const { return showsLabel_; }
    void setShowsCentralLabel(bool shows);

    void layoutSubviews() override;
    std::string typeName() const override { return "CircularProgressView"; }

private:
    double progress_ = 0;
    double lineWidth_ = 2;
    Color progressTint_ = Color::white();
    Color trackTint_ = Color::gray(0.5);
    bool showsLabel_ = false;
    std::shared_ptr<Label> label_;
};

}  // namespace platform
