/*
 * Hands out the one process-wide Screen held by ProcessObjects.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/ProcessObjects.h"

namespace platform {

Screen& Screen::main() { return ProcessObjects::get<Screen>(); }

}  // namespace platform
