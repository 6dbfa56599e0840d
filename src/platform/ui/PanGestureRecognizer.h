#pragma once
// Recognizes a drag: it begins once the fingers have moved kMinimumDistance from where they went down,
// then reports Changed as they move and Ended when they lift (or Cancelled). The translation is the
// distance moved since the fingers went down (or since the last setTranslation); the velocity is that of
// the last move, in points per second of the touches' times.
// A pan given a leading edge (the navigation's back swipe) hears a touch that goes down within that
// distance of the window's left edge before the recognizers of the views under it, so it can begin first.

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
public:
    using PanAction = std::function<void(PanGestureRecognizer&)>;

    static constexpr double kMinimumDistance = 8;

    PanGestureRecognizer() = default;
    explicit PanGestureRecognizer(PanAction action);

    // Kept in window coordinates; any view gives the same values here since views are not rotated or
    // scaled.
    Point translationInView(const View* view) const;
    Point translationInView(const std::shared_ptr<View>& view) const { return translationInView(view.get()); }
    void setTranslation(Point translation, const View* view);
    void setTranslation(Point translation, const std::shared_ptr<View>& view) {
        setTranslation(translation, view.get());
    }
    Point velocityInView(const View* view) const;
    Point velocityInView(const std::shared_ptr<View>& view) const { return velocityInView(view.get()); }

    double leadingEdgeWidth() const { return leadingEdge_; }
    void setLeadingEdgeWidth(double width) { leadingEdge_ = width; }
    // Whether a touch going down at `start` (window coordinates) is one for the leading edge.
    bool startsAtLeadingEdge(Point start) const { return leadingEdge_ > 0 && start.x <= leadingEdge_; }

    std::string typeName() const override { return "PanGestureRecognizer"; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;

private:
    Point start_;
    Point translation_;
    Point offset_;  // subtracted by setTranslation
    Point velocity_;
    double lastTime_ = 0;
    double leadingEdge_ = 0;
};

}  // namespace platform
