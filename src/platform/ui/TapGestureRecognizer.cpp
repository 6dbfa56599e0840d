#include "platform/ui/TapGestureRecognizer.h"

#include <vector>

#include "platform/ui/View.h"

TapGestureRecognizer::TapGestureRecognizer(TapAction action) {
    if (action)
        addAction([action = std::move(action)](GestureRecognizer& r) { action(static_cast<TapGestureRecognizer&>(r)); });
}

bool TapGestureRecognizer::recognize(int count) {
    if (count != tapsRequired_ || !mayBegin()) return false;
    setState(GestureState::Ended);
    return true;
}

bool TapGestureRecognizer::simulateTap(int count) {
    setLocationInOwnViewCenter();
    return recognize(count);
}

bool TapGestureRecognizer::simulateTap(int count, Point point) {
    setLocationInOwnView(point);
    return recognize(count);
}

bool TapGestureRecognizer::deliverTaps(const std::shared_ptr<View>& hitView, int count, Point pointInWindow) {
    for (auto v = hitView; v; v = v->superview()) {
        std::vector<std::shared_ptr<TapGestureRecognizer>> taps;
        for (const auto& r : v->gestureRecognizers())
            if (auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(r); tap && tap->isEnabled())
                taps.push_back(tap);
        if (taps.empty()) continue;
        // Those whose count matches and that wait for nobody go first, so the waiting ones know who won.
        std::vector<std::shared_ptr<TapGestureRecognizer>> recognized;
        auto tryOne = [&](const std::shared_ptr<TapGestureRecognizer>& tap) {
            tap->setLocationInOwnView(tap->view()->convertPointFrom(pointInWindow, nullptr));
            if (tap->recognize(count)) recognized.push_back(tap);
        };
        for (const auto& tap : taps)
            if (!tap->requiredToFail()) tryOne(tap);
        for (const auto& tap : taps) {
            auto other = tap->requiredToFail();
            if (!other) continue;
            bool otherWon = false;
            for (const auto& r : recognized) otherWon = otherWon || r == other;
            // The one it waits for may sit on another view: it wins when it takes this many taps.
            if (!otherWon) {
                auto otherTap = std::dynamic_pointer_cast<TapGestureRecognizer>(other);
                otherWon = otherTap && otherTap->isEnabled() && otherTap->view() &&
                           otherTap->numberOfTapsRequired() == count;
            }
            if (!otherWon) tryOne(tap);
        }
        return !recognized.empty();
    }
    return false;
}
