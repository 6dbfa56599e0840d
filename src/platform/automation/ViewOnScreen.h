#pragma once
// One view of the tree as the screen shows it: where it is in window coordinates, how much of it is left
// after clipping by its ancestors and the screen's edges, and whether anything hides it.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"

namespace platform {

class View;

struct ViewOnScreen {
    std::shared_ptr<View> view;
    std::size_t order = 0;            // paint order, back to front
    Rect frame;                       // in window coordinates
    Rect visibleRect;                 // the frame less what clipping ancestors and the screen cut away
    double opacity = 1;               // the product of the alphas down to this view
    bool hidden = false;              // the view or an ancestor is hidden or (nearly) transparent
    std::shared_ptr<View> coveredBy;  // a view painted later that hides it, if any

    bool isVisible() const { return !hidden && !visibleRect.isEmpty() && !coveredBy; }
    // Why it cannot be seen ("" when it can): for the driver's messages.
    std::string whyNotVisible() const;
};

}  // namespace platform
