#pragma once
// Delivers a finger's tap at a point of the window the way the phone routes it: the hit-test picks the
// front-most interactive view there, then, from that view up through its ancestors, the first that
// takes taps gets it:
//   - a rich-text label with a link under the finger reports the link;
//   - a control runs its own tap (touch down, touch up inside) when enabled;
//   - a view with tap recognizers lets them recognize one tap (one that does not recognize lets the
//     search go on upwards);
//   - a table row is selected as the user selects it, unless a tap recognizer further up takes the tap
//     and cancels the touches in its view (then the row is not selected, as on the phone).

#include <memory>

#include "platform/foundation/Geometry.h"
#include "tests/support/driver/DriverResult.h"

class View;

class TapRouter {
public:
    static DriverResult tap(const std::shared_ptr<View>& window, Point pointInWindow);
};
