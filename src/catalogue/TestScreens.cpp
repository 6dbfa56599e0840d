#include "catalogue/TestScreens.h"

#include "catalogue/ModifyExerciseVC.h"
#include "catalogue/TestDetailViewController.h"
#include "catalogue/TestViewController.h"
#include "core/ScreenRegistry.h"

void registerTestScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("TestViewController", [](const Value&) { return std::make_shared<TestViewController>(); });
    // No screen opens the category list; the scripted mode's `open` does, with a type's name as `title`
    // and its categories as `dataArray`.
    registry.registerScreen("TestDetailViewController", [](const Value& inputs) {
        auto screen = std::make_shared<TestDetailViewController>();
        screen->setTitle(inputs["title"].shownText());
        screen->setDataArray(inputs["dataArray"]);
        return screen;
    });
    registry.registerScreen("ModifyExerciseVC", [](const Value& inputs) {
        auto screen = std::make_shared<ModifyExerciseVC>();
        screen->setModifyType(static_cast<int>(inputs["modifyType"].intValue()));
        return screen;
    });
}
