/*
 * Keeps, per process, named screen factories and named actions. makeScreen and hasScreen look up
 * factories by name, and runAction looks up actions. An unknown name or a null entry makes no
 * screen and runs nothing.
 */
#include "core/ScreenRegistry.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/UsingPlatform.h"

ScreenRegistry& ScreenRegistry::shared() { return ProcessObjects::get<ScreenRegistry>(); }

void ScreenRegistry::registerScreen(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

void ScreenRegistry::registerScreen(const std::string& name, PlainFactory factory) {
    if (!factory) {
        // A null plain factory is stored as null, so hasScreen reports false, rather than being
        // wrapped in a callable that would look present.
        factories_[name] = nullptr;
        return;
    }
    // A plain factory receives only the input values; any callbacks in the inputs are dropped.
    factories_[name] = [factory = std::move(factory)](const ScreenInputs& inputs) { return factory(inputs.values); };
}

std::shared_ptr<ViewController> ScreenRegistry::makeScreen(std::string_view name, const ScreenInputs& inputs) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second ? it->second(inputs) : nullptr;
}

std::shared_ptr<ViewController> ScreenRegistry::makeScreen(std::string_view name, const Value& inputs) const {
    // Wraps the values with no callbacks, so the screen's callback() lookups all give null.
    return makeScreen(name, ScreenInputs{inputs, {}});
}

bool ScreenRegistry::hasScreen(std::string_view name) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second;
}

// Registering a name again replaces the earlier action.
void ScreenRegistry::registerAction(const std::string& name, Action action) { actions_[name] = std::move(action); }

bool ScreenRegistry::runAction(std::string_view name, const Value& inputs,
                               const std::shared_ptr<ViewController>& opener) const {
    auto it = actions_.find(name);
    // A null action counts as absent: the call returns false and nothing runs.
    if (it == actions_.end() || !it->second) return false;
    it->second(inputs, opener);
    return true;
}
