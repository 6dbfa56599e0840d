#include "platform/ui/Screen.h"

#include "platform/foundation/ProcessObjects.h"

Screen& Screen::main() { return ProcessObjects::get<Screen>(); }
