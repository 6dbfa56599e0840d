#pragma once
// Recognizes a drag: Began, Changed as the finger moves, then Ended (or Cancelled). The translation is the
// distance moved since the start (or since the last setTranslation).

#include "platform/ui/GestureRecognizer.h"

class PanGestureRecognizer : public GestureRecognizer {
public:
    using PanAction = std::function<void(PanGestureRecognizer&)>;

    PanGestureRecognizer() = default;
    explicit PanGestureRecognizer(PanAction action);

    // The translation and velocity (points per second) are kept in window coordinates; any view gives the
    // same values here since views are not rotated or scaled.
    Point translationInView(const View* view) const;
    Point translationInView(const std::shared_ptr<View>& view) const { return translationInView(view.get()); }
    void setTranslation(Point translation, const View* view);
    void setTranslation(Point translation, const std::shared_ptr<View>& view) { setTranslation(translation, view.get()); }
    Point velocityInView(const View* view) const;
    Point velocityInView(const std::shared_ptr<View>& view) const { return velocityInView(view.get()); }

    // Driver steps: begin at a point of the view (its centre when omitted), move by a total translation,
    // end or cancel. Each returns false when the gesture is not (or could not be) in progress.
    bool simulateBegin();
    bool simulateBegin(Point pointInView);
    bool simulateMove(Point totalTranslation, Point velocity = Point{});
    bool simulateEnd(Point velocity = Point{});
    bool simulateCancel();
    // A whole drag: begins, moves in `steps` equal steps to `translation`, ends.
    bool simulateDrag(Point translation, int steps = 1);

    std::string typeName() const override { return "PanGestureRecognizer"; }

private:
    Point start_;
    Point translation_;
    Point offset_;  // subtracted by setTranslation
    Point velocity_;
};
