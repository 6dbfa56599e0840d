#include "core/ScreenRegistry.h"

ScreenRegistry& ScreenRegistry::shared() {
    static ScreenRegistry* registry = new ScreenRegistry;  // alive for the whole process
    return *registry;
}

void ScreenRegistry::registerScreen(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

std::shared_ptr<ViewController> ScreenRegistry::makeScreen(std::string_view name, const Value& inputs) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second ? it->second(inputs) : nullptr;
}

void ScreenRegistry::reset() {
    factories_.clear();
    sideMenuFactory_ = nullptr;
}
