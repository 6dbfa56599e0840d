#include "catalogue/TestScreens.h"

#include "catalogue/TestViewController.h"
#include "core/ScreenRegistry.h"

void registerTestScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("TestViewController", [](const Value&) { return std::make_shared<TestViewController>(); });
}
