#include "core/ScreenRegistry.h"

#include "platform/foundation/ProcessObjects.h"

ScreenRegistry& ScreenRegistry::shared() { return ProcessObjects::get<ScreenRegistry>(); }

void ScreenRegistry::registerScreen(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

std::shared_ptr<ViewController> ScreenRegistry::makeScreen(std::string_view name, const Value& inputs) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second ? it->second(inputs) : nullptr;
}
