/*
 * Maps the touch's window location into a view's bounds coordinates by converting from root space,
 * with no source view.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace platform {

Point Touch::locationInView(const View& view) const { return view.convertPointFrom(location, nullptr); }

}  // namespace platform
