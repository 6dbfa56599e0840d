#pragma once
// Recognizes a number of taps. A tap that requires another recognizer to fail (a single tap waiting for
// a double tap) fires only when that one did not recognize the same taps.

#include <memory>

#include "platform/ui/GestureRecognizer.h"

class TapGestureRecognizer : public GestureRecognizer {
public:
    using TapAction = std::function<void(TapGestureRecognizer&)>;

    TapGestureRecognizer() = default;
    explicit TapGestureRecognizer(TapAction action);

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }

    // Taps this recognizer alone `count` times at `point` (in its view's coordinates; the view's centre
    // when omitted). Returns true when it recognized (count equals the taps required and it may begin).
    bool simulateTap(int count = 1);
    bool simulateTap(int count, Point point);

    // A finger tapping `count` times on `hitView`: the tap recognizers of the hit view, else of its nearest
    // ancestor that has any, get the taps. Those requiring exactly `count` taps recognize; a recognizer
    // waiting for another to fail recognizes only when that one did not. `point` is in window coordinates.
    // Returns true when some recognizer fired.
    static bool deliverTaps(const std::shared_ptr<View>& hitView, int count, Point pointInWindow);

    std::string typeName() const override { return "TapGestureRecognizer"; }

private:
    bool recognize(int count);
    int tapsRequired_ = 1;
};
