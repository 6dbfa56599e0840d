#include "core/DeviceFacts.h"

#include <mutex>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"

namespace {

std::mutex& modelMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& modelSetting() {
    static std::string model = "Linux";
    return model;
}

}  // namespace

std::string DeviceFacts::model() {
    std::lock_guard lock(modelMutex());
    return modelSetting();
}

void DeviceFacts::setModel(std::string model) {
    std::lock_guard lock(modelMutex());
    modelSetting() = std::move(model);
}

bool DeviceFacts::isNarrowScreen() { return Screen::main().size().width <= 320; }

std::string DeviceFacts::now(const char* pattern) { return DateFormatter::format(pattern, RunLoop::main().now()); }
