#include "catalogue/TestScreens.h"

#include "catalogue/ModifyExerciseVC.h"
#include "catalogue/TestViewController.h"
#include "core/ScreenRegistry.h"

void registerTestScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("TestViewController", [](const Value&) { return std::make_shared<TestViewController>(); });
    registry.registerScreen("ModifyExerciseVC", [](const Value& inputs) {
        auto screen = std::make_shared<ModifyExerciseVC>();
        screen->setModifyType(static_cast<int>(inputs["modifyType"].intValue()));
        return screen;
    });
}
