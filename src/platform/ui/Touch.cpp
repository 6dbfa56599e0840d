#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

Point Touch::locationInView(const View& view) const { return view.convertPointFrom(location, nullptr); }
