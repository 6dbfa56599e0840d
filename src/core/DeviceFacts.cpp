/*
 * Gathers the device facts behind static calls. The model name lives in a process-wide object so
 * setModel changes what every later model() call returns, and the time calls read the main run
 * loop's clock so now() formats the same moment currentTime() reports.
 */
#include "core/DeviceFacts.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

namespace {

struct DeviceModel {
    // The default until setModel is called.
    std::string name = "Linux";
};

}  // namespace

std::string DeviceFacts::model() { return ProcessObjects::get<DeviceModel>().name; }

void DeviceFacts::setModel(std::string model) { ProcessObjects::get<DeviceModel>().name = std::move(model); }

// Example: a 320-point screen counts as narrow, a 375-point one does not.
bool DeviceFacts::isNarrowScreen() { return Screen::main().size().width <= 320; }

double DeviceFacts::currentTime() { return RunLoop::main().now(); }

std::string DeviceFacts::now(const char* pattern) { return DateFormatter::format(pattern, currentTime()); }
